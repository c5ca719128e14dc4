// Copies a texture over the whole target: the mesh is the unit quad, stretched to clip space.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#ifdef VERTEX
out vec2 vUv;

void main()
{
    vUv = aUv;
    gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
out vec4 fragColor;

void main()
{
    fragColor = texture(_MainTex, vUv) * _Color;
}
#endif
