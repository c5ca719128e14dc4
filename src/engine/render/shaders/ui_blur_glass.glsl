// Frosted glass for screen graphics: the capture of what lies behind ("_GrabTexture", already blurred or averaged
// here with _BLURMODE_AVAGERBLUR, nine taps with _BLURMODE_AVAGERBLUR9) is seen through the graphic's own texture
// and colour, mapped by the graphic's place on the screen.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform sampler2D _GrabTexture;
uniform float _BlurMode;

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
out vec4 vScreen;

void main()
{
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vScreen = gl_Position;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
in vec4 vScreen;
out vec4 fragColor;

vec4 Behind(vec2 uv)
{
#if defined(_BLURMODE_AVAGERBLUR) || defined(_BLURMODE_AVAGERBLUR9)
    vec2 texel = 1.0 / vec2(textureSize(_GrabTexture, 0));
#ifdef _BLURMODE_AVAGERBLUR9
    const int reach = 4;
#else
    const int reach = 2;
#endif
    vec4 sum = vec4(0.0);
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            sum += texture(_GrabTexture, uv + vec2(float(x), float(y)) * texel * 2.0);
        }
    }
    float count = float((2 * reach + 1) * (2 * reach + 1));
    return sum / count;
#else
    return texture(_GrabTexture, uv);
#endif
}

void main()
{
    vec2 screenUv = vScreen.xy / vScreen.w * 0.5 + 0.5;
    vec4 own = texture(_MainTex, vUv) * _Color * vColor;
    vec3 glass = Behind(screenUv).rgb * own.rgb;
    fragColor = vec4(glass, own.a);
}
#endif
