// A soft shadow texture cast onto a receiver through the projector's matrix and tinted by "_ShadowColor". The
// texture is white where nothing casts; outside the projector's box and behind it nothing changes.
uniform mat4 uProjector;
uniform sampler2D _ZShadowTex;
uniform vec4 _ShadowColor;

#ifdef VERTEX
out vec4 vProjected;

void main()
{
    vec4 world = uModel * SkinMatrix() * vec4(aPosition, 1.0);
    vProjected = uProjector * world;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec4 vProjected;
out vec4 fragColor;

void main()
{
    vec3 ndc = vProjected.xyz / vProjected.w;
    if (any(greaterThan(abs(ndc), vec3(1.0)))) {
        discard;
    }
    float shadow = 1.0 - texture(_ZShadowTex, ndc.xy * 0.5 + 0.5).r;
    fragColor = vec4(_ShadowColor.rgb, _ShadowColor.a * shadow);
}
#endif
