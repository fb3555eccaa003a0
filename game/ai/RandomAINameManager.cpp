/*
 * Hands out opponent names from a shuffled list. Init mixes m_nameList once per call, and
 * GetRandomName then walks it in order with m_currentIndex, drawing no random numbers itself. The
 * randomness therefore lies wholly in the order of the list, and a name asked for before Init
 * comes from the unshuffled list. Init leaves the index where it is.
 */
#include "game/ai/RandomAINameManager.h"

#include <utility>

#include "engine/core/Random.h"

using namespace engine;

// Built on the first call and shared by const reference afterwards. Shuffle reorders the list it
// is given, so it needs a separate, modifiable copy. A few entries occur twice, such as "Jordan",
// which stands among both the boys' and the girls' names; code must not treat a name as a unique
// key.
const std::vector<std::string>& RandomAINameManager::InitialNames() {
    // Boys' names, then girls': given names, Chinese, Japanese, Korean, English nicknames.
    static const std::vector<std::string> names = {
        "Aiden",     "Alex",      "Alexander", "Andrew",    "Angel",    "Anthony", "Austin",
        "Benjamin",  "Brandon",   "Brayden",   "Caden",     "Caleb",    "Cameron", "Carter",
        "Christian", "Chris",     "Connor",    "Daniel",    "David",    "Dylan",   "Elijah",
        "Ethan",     "Evan",      "Gabriel",   "Gavin",     "Hunter",   "Isaac",   "Isaiah",
        "Jamie",     "Jack",      "Jackson",   "Jacob",     "James",    "Jayden",  "John",
        "Johnny",    "Jordan",    "Joseph",    "Joshua",    "Justin",   "Landon",  "Leo",
        "Liam",      "Logan",     "Lucas",     "Luke",      "Mason",    "Matthew", "Michael",
        "Nathan",    "Nicholas",  "Noah",      "Owen",      "Raphael",  "Ryan",    "Samuel",
        "Sean",      "Tarak",     "Tom",       "Tyler",     "Will",     "Zach",    "张伟",
        "王伟",      "李伟",      "刘伟",      "李强",      "王磊",     "李军 ",   "王勇",
        "张勇",      "李杰",      "张磊",      "王强",      "王军",     "张杰",    "张涛",
        "王涛",      "李明",      "王超",      "李勇",      "刘杰",     "はると",  "りく",
        "はる",      "ひなた",    "かいと",    "あさひ",    "そら",     "れお",    "ゆうと",
        "とうま",    "いつき",    "민준",      "지훈",      "현우",     "준서",    "우진",
        "건우",      "예준",      "현준",      "도현",      "동현",     "Baller",  "Bird",
        "Blade",     "Boomer",    "Boss",      "Buster",    "Buzz",     "Crusher", "Doc",
        "Frog",      "Frosty",    "Ghost",     "Ice",       "Outlaw",   "Pants",   "Phantom",
        "Playa",     "Red",       "Rob",       "Rubble",    "Spike",    "Subzero", "Viper",
        "Wiz",       "Abigail",   "Addison",   "Allison",   "Alyssa",   "Amelia",  "Anna",
        "Arianna",   "Ashley",    "Aubrey",    "Ava",       "Avery",    "Bella",   "Brianna",
        "Brooklyn",  "Charlotte", "Chloe",     "Liz",       "Ella",     "Eva",     "Emily",
        "Emma",      "Evelyn",    "Gabriella", "Grace",     "Hailey",   "Hannah",  "Isabella",
        "Jasmine",   "Jordan",    "Julia",     "Juliet",    "Kaitlyn",  "Kath",    "Kayla",
        "Kaylee",    "Kylie",     "Lauren",    "Layla",     "Leah",     "Lillian", "Lily",
        "Mackenzie", "Madeline",  "Madison",   "Maya",      "Megan",    "Mia",     "Morgan",
        "Natalie",   "Olivia",    "Rachel",    "Riley",     "Samantha", "Sara",    "Sarah",
        "Savannah",  "Sofia",     "Sydney",    "Taylor",    "Victoria", "Zoe",     "王芳",
        "王秀英",    "李秀英",    "李娜",      "张秀英",    "张敏",     "李静",    "张丽",
        "王静",      "王丽",      "张静",      "李敏",      "王敏",     "刘洋",    "李娟",
        "张艳",      "李艳",      "王娟",      "王秀兰",    "王秀兰",   "はな",    "ひまり",
        "あかり",    "いちか",    "さら",      "ゆい",      "あおい",   "にこ",    "ひなた",
        "かんな",    "さな",      "서연",      "민서",      "지민",     "서현",    "서윤",
        "예은",      "하은",      "지우",      "수빈",      "윤서",     "Blaze",   "Blueberry",
        "Bonbon",    "Butterfly", "Claws",     "Crystal",   "Daisy",    "Firefly", "Kat",
        "Lucky",     "Luna",      "Missy",     "Moonstone", "Peach",    "Queen",   "Radar",
        "Sam",       "Shadow",    "Snowflake", "Sphinx",    "Sugar",    "Trinity", "Twister",
        "Venus",
    };
    return names;
}

void RandomAINameManager::Init() {
    // Names differ from run to run (the run's seed picks them), from a stream of their own: the
    // game's main stream, and with it every race, is the same whichever names come out.
    Shuffle(m_nameList);
}

void RandomAINameManager::Shuffle(std::vector<std::string>& names) {
    // Held by reference, so the draws advance the named stream itself. A copy would leave the
    // stream where it was, and the next shuffle would repeat the same draws.
    RandomStream& stream = Random::Stream("opponent names");
    // j never equals i: the shuffle moves every entry (Sattolo's cycle).
    for (int i = int(names.size()) - 1; i >= 1; --i) {
        // Example with A B C: at i = 2, j is 0 or 1; taking 0 gives C B A. At i = 1, j can only be
        // 0, which gives B C A, and no entry is in its old place. A list of one name or none skips
        // the loop, because the size is converted to int before 1 is subtracted.
        int j = stream.Range(0, i);
        std::swap(names[size_t(i)], names[size_t(j)]);
    }
}

std::string RandomAINameManager::GetRandomName() {
    // An empty list gives an empty string, and the index is not touched; the read below would
    // otherwise go past the end.
    if (m_nameList.empty())
        return {};
    std::string name = m_nameList[size_t(m_currentIndex)];
    // Wraps after the last entry: three names are read at 0, 1, 2, then 0 again. As long as the
    // list is not shuffled in between, an entry comes back only after all the others have been
    // given out.
    if (++m_currentIndex >= int(m_nameList.size()))
        m_currentIndex = 0;
    return name;
}

ENGINE_REGISTER_COMPONENT(RandomAINameManager);
