// A surface that mirrors the scene: its colour blended with "_ReflectionTex", the scene drawn mirrored about the
// surface, which lines up with the screen where the surface is drawn.
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _ReflectionTex;
uniform float _Reflectivity;

#ifdef VERTEX
out vec2 vUv;
out vec4 vScreen;

void main()
{
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vScreen = gl_Position;
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vScreen;
out vec4 fragColor;

void main()
{
    vec2 screenUv = vScreen.xy / vScreen.w * 0.5 + 0.5;
    vec4 own = texture(_MainTex, vUv) * _Color;
    vec3 mirrored = texture(_ReflectionTex, screenUv).rgb;
    fragColor = vec4(mix(own.rgb, mirrored, _Reflectivity), own.a);
}
#endif
