// Darkens the edges of the image: a blit with a radial falloff.
uniform sampler2D _MainTex;
uniform vec4 _VignetteColor;
uniform float _Intensity;
uniform float _Smoothness;
uniform float _Roundness;

#ifdef VERTEX
out vec2 vUv;

void main()
{
    vUv = aUv;
    gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
out vec4 fragColor;

void main()
{
    vec4 color = texture(_MainTex, vUv);
    // A superellipse: exponent 2 (roundness 1) is the circle, higher ones bend it towards the frame's rectangle.
    vec2 offset = abs(vUv - 0.5) * 2.0;
    float exponent = mix(8.0, 2.0, clamp(_Roundness, 0.0, 1.0));
    float distanceFromCentre = pow(pow(offset.x, exponent) + pow(offset.y, exponent), 1.0 / exponent) * 0.7071;
    float amount = smoothstep(1.0 - _Smoothness, 1.0, distanceFromCentre + _Intensity * 0.5) * _Intensity;
    fragColor = vec4(mix(color.rgb, _VignetteColor.rgb, clamp(amount, 0.0, 1.0)), color.a);
}
#endif
