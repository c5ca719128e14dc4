// Darkens the edges of the image: a blit with a radial falloff.
uniform sampler2D _MainTex;
uniform vec4 _VignetteColor;
uniform float _Intensity;
uniform float _Smoothness;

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
    float distanceFromCentre = length((vUv - 0.5) * 2.0) * 0.7071;
    float amount = smoothstep(1.0 - _Smoothness, 1.0, distanceFromCentre + _Intensity * 0.5) * _Intensity;
    fragColor = vec4(mix(color.rgb, _VignetteColor.rgb, clamp(amount, 0.0, 1.0)), color.a);
}
#endif
