// Debug lines: world-space points with a colour each, no lighting or fog.
#ifdef VERTEX
out vec4 vColor;

void main()
{
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 vColor;
out vec4 fragColor;

void main()
{
    fragColor = vColor;
}
#endif
