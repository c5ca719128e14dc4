// One brush stamp into the reveal mask: the stamp texture's alpha (times its red, for masks without alpha) written
// as coverage into every channel. Positions come in mask pixels through the view-projection.
uniform sampler2D _MainTex;
uniform vec4 _Color;

#ifdef VERTEX
out vec2 vUv;

void main()
{
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
out vec4 fragColor;

void main()
{
    vec4 stamp = texture(_MainTex, vUv);
    // A round, soft stamp even with the plain white texture.
    float round = 1.0 - smoothstep(0.35, 0.5, distance(vUv, vec2(0.5)));
    float coverage = stamp.a * stamp.r * round * _Color.a;
    fragColor = vec4(coverage);
}
#endif
