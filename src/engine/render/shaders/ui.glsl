// Screen graphics: texture times colour times vertex colour, premultiplied by nothing, blended by alpha.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Grey;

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
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(color.rgb, vec3(grey), _Grey), color.a);
}
#endif
