// Particles inside a screen element: texture times tint times vertex colour, cut to the element's world rectangle
// ("_ClipRect": lower-left x and y, upper-right x and y) while "_IsUseClipRect" is set, and faded with its group.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _TintColor;
uniform vec4 _ClipRect;
uniform float _IsUseClipRect;
uniform float _CanvasAlpha;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;

void main()
{
    if (_IsUseClipRect > 0.5) {
        vec2 inside = step(_ClipRect.xy, vWorld.xy) * step(vWorld.xy, _ClipRect.zw);
        if (inside.x * inside.y < 0.5) {
            discard;
        }
    }
    vec4 color = texture(_MainTex, vUv) * _TintColor * vColor;
    fragColor = vec4(color.rgb, color.a * _CanvasAlpha);
}
#endif
