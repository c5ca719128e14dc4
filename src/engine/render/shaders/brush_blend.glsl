// The start screen's picture: the grey picture where the mask is empty, the coloured one ("_MainTex") where brush
// strokes have passed.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _GrayTex;
uniform sampler2D _BlendTexture;
uniform vec4 _Color;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;

void main()
{
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

void main()
{
    vec4 coloured = texture(_MainTex, vUv) * _Color * vColor;
    vec4 grey = texture(_GrayTex, vUv) * vColor;
    grey.rgb = vec3(dot(grey.rgb, vec3(0.299, 0.587, 0.114)));
    float mask = clamp(texture(_BlendTexture, vUv).a, 0.0, 1.0);
    fragColor = mix(grey, coloured, mask);
}
#endif
