// Scenery lit by the one directional light and the ambient colour, with fog.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;

#ifdef VERTEX
out vec2 vUv;
out vec3 vNormal;
out float vDistance;
out vec3 vWorld;
out vec4 vColor;

void main()
{
    mat4 model = uModel * SkinMatrix();
    vec4 world = model * vec4(aPosition, 1.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vNormal = mat3(model) * aNormal;
    vColor = aColor;
    vDistance = distance(world.xyz, uCameraPosition);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec3 vNormal;
in float vDistance;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;

void main()
{
    vec4 albedo = texture(_MainTex, vUv) * _Color * vColor;
#ifdef ALPHA_TEST
    if (albedo.a < 0.5) {
        discard;
    }
#endif
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    vec3 lit = albedo.rgb * (uAmbient.rgb + uLightColor.rgb * diffuse);
    fragColor = vec4(ApplyFog(ApplyBulletFog(lit, vWorld, vDistance), vDistance), albedo.a);
}
#endif
