// Characters: banded light, an outline drawn by a second pass of back faces pushed out along the normals, and a
// dissolve that burns the model away through a noise texture with a two-coloured edge.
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
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;

#ifdef VERTEX
out vec2 vUv;
out vec3 vNormal;
out float vDistance;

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
    vDistance = distance(world.xyz, uCameraPosition);
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec3 vNormal;
in float vDistance;
out vec4 fragColor;

// How far the dissolve has eaten into this fragment: below 0 it is gone, 0 to 1 it is the burning edge.
float DissolveEdge()
{
#if defined(_UseDissovle) && !defined(_NoneDissovle)
    vec2 uv = vUv;
#ifdef _UseDissovleTwist
    uv += vec2(sin(vUv.y * 12.0), cos(vUv.x * 12.0)) * 0.02 * _DisolveValue;
#endif
    float noise = texture(_DisolveTex, uv).r;
    float remaining = noise - _DisolveValue;
    if (remaining < 0.0) {
        discard;
    }
    return remaining / max(_DisolveLineWidth, 0.0001);
#else
    return 2.0;
#endif
}

vec3 DissolveColor(vec3 color, float edge)
{
    if (edge >= 1.0) {
        return color;
    }
    vec3 line = mix(_DisolveLineFirstColor.rgb, _DisolveLineSecondColor.rgb, edge);
    return line;
}

void main()
{
    float edge = DissolveEdge();
#ifdef OUTLINE_PASS
    fragColor = vec4(DissolveColor(_OutlineColor.rgb, edge), _OutlineColor.a * _Outline_Alpha * _MainAlpha);
#else
    vec4 albedo = texture(_MainTex, vUv) * _Color;
    float light = dot(normalize(vNormal), uLightDirection);
    float band = smoothstep(_ShadowThreshold - 0.02, _ShadowThreshold + 0.02, light);
    vec3 shade = mix(_ShadowColor.rgb, vec3(1.0), band);
    vec3 lit = albedo.rgb * shade * (uAmbient.rgb + uLightColor.rgb) * 0.75;
    lit = DissolveColor(lit, edge);
    fragColor = vec4(ApplyFog(lit, vDistance), albedo.a * _MainAlpha);
#endif
}
#endif
