// Characters with gameplay reactions: the banded toon light and outline, a second rim that flashes on a hit, a
// body part that glows (the part of a vertex is its colour's red channel, a quarter a part), a disintegration that
// eats the model away, and a dissolve whose burning edge may bend the copied screen behind it.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform float _ShadowThreshold;
uniform float _MainAlpha;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform float _Outline_Alpha;
uniform sampler2D _DisolveTex;
uniform float _DisolveValue;
uniform float _DisolveLineWidth;
uniform vec4 _DisolveLineFirstColor;
uniform vec4 _DisolveLineSecondColor;
uniform sampler2D _GlobalGrabTexture;
uniform float _SecondRimStrenth;
uniform vec4 _SecondRimColor;
uniform float _PartEmissionIndex;
uniform vec4 _PartEmissionColor;
uniform float _DisintegrateAmount;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;

#ifdef VERTEX
out vec2 vUv;
out vec3 vNormal;
out vec3 vWorld;
out float vPart;

void main()
{
    mat4 model = uModel * SkinMatrix();
    vec3 position = aPosition;
#ifdef OUTLINE_PASS
    position += normalize(aNormal) * _OutlineWidth;
#endif
    vec4 world = model * vec4(position, 1.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vNormal = mat3(model) * aNormal;
    vWorld = world.xyz;
    vPart = aColor.r;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec3 vNormal;
in vec3 vWorld;
in float vPart;
out vec4 fragColor;

float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// Smooth value noise, so that a dissolve shows ragged holes even without a noise texture.
float ValueNoise(vec2 p)
{
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = Hash(cell);
    float b = Hash(cell + vec2(1.0, 0.0));
    float c = Hash(cell + vec2(0.0, 1.0));
    float d = Hash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float DissolveNoise(vec2 uv)
{
    return texture(_DisolveTex, uv).r * (0.15 + 0.85 * ValueNoise(uv * 9.0));
}

// How far the dissolve has eaten into this fragment: 0 to 1 is the burning edge, 2 untouched.
float DissolveEdge()
{
#if defined(_UseDissovle) || defined(_UseDissovleTwist)
#ifndef _NoneDissovle
    float remaining = DissolveNoise(vUv) - _DisolveValue;
    if (remaining < 0.0 || _DisolveValue >= 1.0) {
        discard;
    }
    return remaining / max(_DisolveLineWidth, 0.0001);
#endif
#endif
    return 2.0;
}

vec3 DissolveColor(vec3 color, float edge)
{
    if (edge >= 1.0) {
        return color;
    }
    vec3 line = mix(_DisolveLineFirstColor.rgb, _DisolveLineSecondColor.rgb, edge);
#ifdef _UseDissovleTwist
    vec2 screen = gl_FragCoord.xy / vec2(textureSize(_GlobalGrabTexture, 0));
    vec2 bend = vec2(sin(vUv.y * 40.0), cos(vUv.x * 40.0)) * 0.03 * (1.0 - edge);
    line = mix(texture(_GlobalGrabTexture, screen + bend).rgb, line, edge);
#endif
    return line;
}

void Disintegrate()
{
    if (_DisintegrateAmount > 0.0 && DissolveNoise(vUv * 1.7 + 0.31) < _DisintegrateAmount) {
        discard;
    }
}

void main()
{
    Disintegrate();
    float edge = DissolveEdge();
#ifdef OUTLINE_PASS
    fragColor = vec4(DissolveColor(_OutlineColor.rgb, edge), _OutlineColor.a * _Outline_Alpha * _MainAlpha);
#else
    vec4 albedo = texture(_MainTex, vUv) * _Color;
    vec3 normal = normalize(vNormal);
    float light = dot(normal, uLightDirection);
    float band = smoothstep(_ShadowThreshold - 0.02, _ShadowThreshold + 0.02, light);
    vec3 shade = mix(_ShadowColor.rgb, vec3(1.0), band);
    vec3 lit = albedo.rgb * shade * (uAmbient.rgb + uLightColor.rgb) * 0.75;

    vec3 toEye = normalize(uCameraPosition - vWorld);
    float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 2.0);
    lit = mix(lit, _SecondRimColor.rgb, clamp(_SecondRimStrenth * (1.2 + fresnel), 0.0, 1.0));

    if (_PartEmissionIndex > 0.0 && abs(vPart - _PartEmissionIndex) < 0.125) {
        lit += _PartEmissionColor.rgb;
    }
    lit = DissolveColor(lit, edge);
    fragColor = vec4(ApplyFog(lit, distance(vWorld, uCameraPosition)), albedo.a * _MainAlpha);
#endif
}
#endif
