// Screen graphics: texture times colour times vertex colour, blended by alpha. Variants: grey (faded in by
// "_GrayLerp"), one flat colour over the texture's alpha, soft clip edges per axis or per edge, and an alpha cut-off.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Grey;
uniform float _GrayLerp;
// The rectangular clip of the batch in world space (min x, min y, max x, max y), and world units per canvas unit.
uniform vec4 _ClipRect;
uniform float _ClipScale;
// Reciprocal soft widths in canvas units: per axis (x, y) or per edge (left, bottom, right, top).
uniform vec4 _Softness;
uniform float _alphaClip;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
out vec2 vWorld;

void main()
{
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xy;
    gl_Position = uViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
in vec2 vWorld;
out vec4 fragColor;

// How far inside the clip rectangle the fragment lies from each edge, in canvas units: left, bottom, right, top.
vec4 ClipInsets()
{
    float scale = max(_ClipScale, 1e-6);
    return vec4(vWorld - _ClipRect.xy, _ClipRect.zw - vWorld) / scale;
}

void main()
{
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
#ifdef VELT_UI_PURECOLOR
    color.rgb = (_Color * vColor).rgb;
#endif
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(grey), _Grey);
#ifdef VELT_UI_GRAY
    color.rgb = mix(color.rgb, vec3(grey), _GrayLerp);
#endif
#ifdef VELT_UI_SOFTCLIP_RECT_2
    vec4 fade = clamp(ClipInsets() * _Softness.xyxy, 0.0, 1.0);
    color.a *= fade.x * fade.y * fade.z * fade.w;
#endif
#ifdef VELT_UI_SOFTCLIP_RECT_4
    vec4 fade4 = clamp(ClipInsets() * _Softness, 0.0, 1.0);
    color.a *= fade4.x * fade4.y * fade4.z * fade4.w;
#endif
#ifdef VELT_UI_ALPHACLIP
    if (color.a < _alphaClip) {
        discard;
    }
#endif
    fragColor = color;
}
#endif
