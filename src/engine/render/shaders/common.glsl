// Shared by every shader: the engine's attribute names, the built-in uniforms and the skinning and fog functions.
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
// Fog: mode (0 off, 1 linear, 2 exponential, 3 exponential squared), start, end, density.
uniform vec4 uFogParams;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;

uniform mat4 uJoints[64];
uniform int uSkinned;

// The vertex in model space, moved by its joints when the mesh is skinned.
mat4 SkinMatrix()
{
    if (uSkinned == 0) {
        return mat4(1.0);
    }
    float total = aWeights.x + aWeights.y + aWeights.z + aWeights.w;
    if (total <= 0.0) {
        return mat4(1.0);
    }
    return (uJoints[aJoints.x] * aWeights.x + uJoints[aJoints.y] * aWeights.y + uJoints[aJoints.z] * aWeights.z +
            uJoints[aJoints.w] * aWeights.w) / total;
}
#endif

float FogFactor(float distance)
{
    int mode = int(uFogParams.x + 0.5);
    if (mode == 1) {
        return clamp((uFogParams.z - distance) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
    }
    if (mode == 2) {
        return clamp(exp(-uFogParams.w * distance), 0.0, 1.0);
    }
    if (mode == 3) {
        float d = uFogParams.w * distance;
        return clamp(exp(-d * d), 0.0, 1.0);
    }
    return 1.0;
}

vec3 ApplyFog(vec3 color, float distance)
{
    return mix(uFogColor.rgb, color, FogFactor(distance));
}

// The scene fog that skills close in, switched by global keywords: a colour wash over everything, a wall at
// "_FogStartDis" from the camera, or a sphere of that radius around "_FogStartPoint" (fog inside it when "_isRevert"
// is 1, outside it otherwise), each with a soft edge of "_FogSmoothWidth".
uniform vec4 _FogColor;
uniform float _FogStartDis;
uniform float _FogSmoothWidth;
uniform vec4 _FogStartPoint;
uniform float _isRevert;

vec3 ApplyBulletFog(vec3 color, vec3 world, float distance)
{
#if defined(_USE_BULLET_FOG_NORMAL)
    return color * _FogColor.rgb;
#elif defined(_USE_BULLET_FOG_CAM)
    float amount = smoothstep(_FogStartDis, _FogStartDis + max(_FogSmoothWidth, 0.0001), distance);
    return mix(color, _FogColor.rgb, amount);
#elif defined(_USE_BULLET_FOG_POINT)
    float fromPoint = length(world - _FogStartPoint.xyz);
    float edge = max(_FogSmoothWidth, 0.0001);
    float outside = smoothstep(_FogStartDis, _FogStartDis + edge, fromPoint);
    return mix(color, _FogColor.rgb, _isRevert > 0.5 ? 1.0 - outside : outside);
#else
    return color;
#endif
}
