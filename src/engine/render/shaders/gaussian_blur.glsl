// A separable Gaussian blur: pass 0 spreads along x, pass 1 along y and then blends the blurred image over the
// unblurred source "_SoureTex" by "_BlurLerp" (0 keeps the source, 1 shows the blur). "_BlurSize" widens the taps.
uniform sampler2D _MainTex;
uniform sampler2D _SoureTex;
uniform float _BlurSize;
uniform float _BlurLerp;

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

// Five taps of a Gaussian with a sigma of about one tap; they sum to one.
const float kWeights[3] = float[3](0.4026, 0.2442, 0.0545);

void main()
{
    vec2 size = vec2(textureSize(_MainTex, 0));
#ifdef BLUR_VERTICAL
    vec2 tap = vec2(0.0, _BlurSize / size.y);
#else
    vec2 tap = vec2(_BlurSize / size.x, 0.0);
#endif
    vec4 sum = texture(_MainTex, vUv) * kWeights[0];
    for (int i = 1; i < 3; ++i) {
        vec2 offset = tap * float(i);
        sum += (texture(_MainTex, vUv + offset) + texture(_MainTex, vUv - offset)) * kWeights[i];
    }
#ifdef BLUR_VERTICAL
    fragColor = mix(texture(_SoureTex, vUv), sum, _BlurLerp);
#else
    fragColor = sum;
#endif
}
#endif
