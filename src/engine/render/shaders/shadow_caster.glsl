// A caster drawn flat into a shadow texture that was cleared to white: every covered texel turns to the shadow
// value, so that projectors read darkness as one minus the texture.
uniform vec4 _ShadowValue;

#ifdef VERTEX
void main()
{
    gl_Position = uViewProjection * (uModel * SkinMatrix() * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;

void main()
{
    fragColor = _ShadowValue;
}
#endif
