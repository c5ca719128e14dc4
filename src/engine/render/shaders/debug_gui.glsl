// Debug overlays: vertices in screen pixels (origin top-left), a font atlas uploaded top row first and vertex
// colours straight from the overlay toolkit.
uniform sampler2D _MainTex;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;

void main()
{
    // Textures keep v = 0 at the bottom row; the atlas counts rows from the top.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

void main()
{
    fragColor = vColor * texture(_MainTex, vUv);
}
#endif
