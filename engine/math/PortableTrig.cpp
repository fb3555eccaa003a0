// The float trigonometric functions of every build, in place of the C library's: the desktop's
// (glibc) and the browser's (musl) single-precision sine, cosine, tangent and their inverses
// part in the last bit for some arguments, and a race is chaotic enough that one such bit in a
// foot's placement sends the two builds' races apart within seconds. Both libraries' double
// versions agree once rounded to float (and powf, expf, logf and sqrtf agree as they are), so
// these work in double and round: the same race on every device, for a few nanoseconds a call.
// The game, GLM and Bullet all reach these through the ordinary names.
#include <cmath>

extern "C" {

float sinf(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float cosf(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
void sincosf(float x, float* s, float* c) {
    *s = static_cast<float>(std::sin(static_cast<double>(x)));
    *c = static_cast<float>(std::cos(static_cast<double>(x)));
}
float tanf(float x) {
    return static_cast<float>(std::tan(static_cast<double>(x)));
}
float asinf(float x) {
    return static_cast<float>(std::asin(static_cast<double>(x)));
}
float acosf(float x) {
    return static_cast<float>(std::acos(static_cast<double>(x)));
}
float atanf(float x) {
    return static_cast<float>(std::atan(static_cast<double>(x)));
}
float atan2f(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
}
