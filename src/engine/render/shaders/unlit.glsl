// Scenery without light: texture times colour, with fog.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

#ifdef VERTEX
out vec2 vUv;
out float vDistance;
out vec3 vWorld;
out vec4 vColor;

void main()
{
    vec4 world = uModel * SkinMatrix() * vec4(aPosition, 1.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vDistance = distance(world.xyz, uCameraPosition);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in float vDistance;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;

void main()
{
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
#ifdef ALPHA_TEST
    if (color.a < 0.5) {
        discard;
    }
#endif
    fragColor = vec4(ApplyFog(ApplyBulletFog(color.rgb, vWorld, vDistance), vDistance), color.a);
}
#endif
