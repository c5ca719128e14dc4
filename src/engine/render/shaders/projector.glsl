// A projector's image cast onto a receiver: the receiver's surface is drawn again, and its points are looked up in
// the projector's texture through the projector's matrix. Outside the projector's box nothing changes.
uniform mat4 uProjector;
uniform sampler2D _ShadowTex;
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
    vec2 uv = ndc.xy * 0.5 + 0.5;
    // The shadow texture is white where nothing casts: darkness is one minus its value.
    float shadow = 1.0 - texture(_ShadowTex, uv).r;
    fragColor = vec4(_ShadowColor.rgb, _ShadowColor.a * shadow);
}
#endif
