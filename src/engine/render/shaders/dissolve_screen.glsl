// A captured screen laid over the view that burns away through noise as "_DissvoleValue" goes from 0 to 1, with a
// glowing edge; at 1 nothing of it is left.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
// The capture itself: the canvas fills "_MainTex" with the image's own texture.
uniform sampler2D _CaptureTex;
uniform vec4 _Color;
uniform float _DissvoleValue;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;

void main()
{
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float ValueNoise(vec2 p)
{
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), u.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + vec2(1.0, 1.0)), u.x), u.y);
}

void main()
{
    vec4 color = texture(_MainTex, vUv) * texture(_CaptureTex, vUv) * _Color * vColor;
    float noise = 0.6 * ValueNoise(vUv * 6.0) + 0.4 * ValueNoise(vUv * 17.0);
    // Spread so that 0 keeps every pixel and 1 removes every one.
    float remaining = noise * 0.98 + 0.01 - _DissvoleValue;
    if (remaining <= 0.0) {
        discard;
    }
    float edge = clamp(remaining / 0.06, 0.0, 1.0);
    vec3 glow = mix(vec3(1.0, 0.55, 0.1), color.rgb, edge);
    fragColor = vec4(glow, color.a);
}
#endif
