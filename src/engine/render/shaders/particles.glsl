// Particles: texture times tint times vertex colour; the passes' blend factors make them additive or blended.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _TintColor;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
out float vDistance;

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vDistance = distance(world.xyz, uCameraPosition);
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;

void main()
{
    vec4 color = texture(_MainTex, vUv) * _TintColor * vColor;
#ifdef ADDITIVE
    // Fog fades an additive glow towards nothing rather than towards the fog colour.
    fragColor = vec4(color.rgb * color.a * FogFactor(vDistance), color.a);
#else
    fragColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
#endif
}
#endif
