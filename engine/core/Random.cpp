/*
 * Draws pseudo-random numbers from one main stream and from named streams kept in a map. InitState
 * stores the base seed and reseeds all of them; a named stream is otherwise created and seeded at
 * its first use. The ranges and shapes are built on NextBits, so each draw moves its stream on and
 * a changed number of draws shifts whatever follows.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <map>
#include <string>

namespace engine {
namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}
// The main stream: the one a program that never seeds it draws starts from seed 1.
RandomStream& MainStream() {
    static RandomStream stream = [] {
        RandomStream s;
        s.Seed(1);
        return s;
    }();
    return stream;
}

uint32_t& BaseSeed() {
    static uint32_t seed = 1;
    return seed;
}

std::map<std::string, RandomStream, std::less<>>& Streams() {
    static std::map<std::string, RandomStream, std::less<>> streams;
    return streams;
}

uint64_t StreamSeed(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
        // hashes alike everywhere.
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    return h ^ (uint64_t(BaseSeed()) << 32 | BaseSeed());
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (uint32_t& v : m_s)
        v = SplitMix(x);
    // An all-zero state would yield zeros for ever, since shifts, xors and rotations cannot leave
    // it.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0)
        m_s[0] = 1;
}

uint32_t RandomStream::NextBits() {
    uint32_t* s = m_s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 random bits over 2^24 − 1 steps, so both 0 and 1 can come out.
    return float(NextBits() >> 8) / 16777215.0f;
}
float RandomStream::Range(float min, float max) {
    return min + (max - min) * Value();
}
int RandomStream::Range(int min, int max) {
    // Returns before drawing, so an empty range does not move the stream.
    if (max <= min)
        return min;
    uint32_t span = uint32_t(max - min);
    // The high half of the 64-bit product scales the bits to 0..span-1: for 10 to 16 the span is
    // 6, and bits 0x80000000 give 3, hence 13.
    return min + int(uint64_t(NextBits()) * span >> 32);
}

// Map nodes stay put when others are added and nothing here erases them, so a returned reference
// stays good and InitState reseeds it in place.
RandomStream& Random::Stream(std::string_view name) {
    auto& streams = Streams();
    auto it = streams.find(name);
    if (it == streams.end()) {
        it = streams.emplace(std::string(name), RandomStream()).first;
        it->second.Seed(StreamSeed(name));
    }
    return it->second;
}

void Random::Reset() {
    InitState(1);  // the stream a program that never seeds it draws
}

void Random::InitState(uint32_t seed) {
    // Set first, because StreamSeed reads it.
    BaseSeed() = seed;
    for (auto& [name, stream] : Streams())
        stream.Seed(StreamSeed(name));
    MainStream().Seed(seed);
}

uint32_t Random::NextBits() {
    return MainStream().NextBits();
}
float Random::Value() {
    return MainStream().Value();
}
float Random::Range(float min, float max) {
    return MainStream().Range(min, max);
}
int Random::Range(int min, int max) {
    return MainStream().Range(min, max);
}
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}
Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float m = std::sqrt(glm::dot(p, p));
        // Dividing a tiny vector would magnify its rounding, and zero has no direction, so such
        // points are drawn again.
        if (m > 1e-3f)
            return p / m;
    }
}
Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}
Quaternion Random::Rotation() {
    return Quat::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
