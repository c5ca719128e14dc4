// What draws when a shader or texture is missing: a magenta and black checker in world space, impossible to miss.
#ifdef VERTEX
out vec3 vWorld;

void main()
{
    vec4 world = uModel * SkinMatrix() * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 vWorld;
out vec4 fragColor;

void main()
{
    vec3 cell = floor(vWorld * 4.0);
    float checker = mod(cell.x + cell.y + cell.z, 2.0);
    fragColor = vec4(checker, 0.0, checker, 1.0);
}
#endif
