/*
 * Checks the three layers a saved table passes through: JSON text, gzip and Base64. Most JSON
 * tests go from value to text and back and compare both the number and its kind, because the text
 * carries no type and the parser has to derive it. The rest pin the exact output, or feed damaged
 * input and expect a refusal instead of a partial value. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/services/savedata/Base64.h"
#include "game/services/savedata/Gzip.h"
#include "game/services/savedata/SaveDataJson.h"

using namespace TBCore;

TEST(SaveDataJson, WritesTheExactTextOfASmallTable) {
    SaveValue::Object table;
    table["a"] = SaveValue(int32_t(7));
    // 0.1f is not exactly 0.1: written with 15 significant digits it is 0.100000001490116. The
    // 0.5f in the list is exact and stays short.
    table["b"] = SaveValue(0.1f);
    table["c"] = SaveValue("say \"hi\"\\\b\f\n\r\t\x01 é😀~");
    table["d"] =
        SaveValue(SaveValue::List{SaveValue(true), SaveValue(false), SaveValue(), SaveValue(0.5f)});
    table["e"] = SaveValue(SaveValue::Object{});
    table["f"] = SaveValue(SaveValue::List{});
    table["g"] = SaveValue(int64_t(3000000000));
    EXPECT_EQ(SaveDataJson::Serialize(SaveValue(table)),
              "{\"a\":7, \"b\":0.100000001490116, "
              "\"c\":\"say \\\"hi\\\"\\\\\\b\\f\\n\\r\\t\\u0001 \\u00e9\\ud83d\\ude00~\", "
              "\"d\":[true, false, null, 0.5], \"e\":{}, \"f\":[], \"g\":3000000000}");
}

TEST(SaveDataJson, ReadsNumbersBackByTheirText) {
    struct Case {
        const char* text;
        SaveValue expected;
    };
    // A whole number becomes an int32 if its magnitude is below 2^31 and an int64 otherwise, so
    // -2147483648 is an int64 although it would fit an int32. A decimal point or an exponent makes
    // a float, and so does a whole number too large for an int64, such as the last one.
    const Case cases[] = {
        {"7", SaveValue(int32_t(7))},
        {"-12", SaveValue(int32_t(-12))},
        {"999999999", SaveValue(int32_t(999999999))},      // 9 characters
        {"2000000000", SaveValue(int32_t(2000000000))},    // 10, below 2^31
        {"3000000000", SaveValue(int64_t(3000000000))},    // 10, above
        {"-2147483647", SaveValue(int32_t(-2147483647))},  // 11, below 2^31 in magnitude
        {"-2147483648", SaveValue(int64_t(-2147483648))},  // 11, magnitude exactly 2^31
        {"10000000000", SaveValue(int64_t(10000000000))},  // 11
        {"000000000001", SaveValue(int32_t(1))},           // zeros in front are not counted
        {"0000000000000374349595", SaveValue(int32_t(374349595))},
        {"-00000000003000000000", SaveValue(int64_t(-3000000000))},
        {"000", SaveValue(int32_t(0))},
        {"-00", SaveValue(int32_t(0))},
        {"007.5", SaveValue(7.5f)},
        {"0.5", SaveValue(0.5f)},
        {"2.0", SaveValue(2.0f)},
        {"0.100000001490116", SaveValue(0.1f)},
        {"1E-05", SaveValue(1e-5f)},  // another writer's exponent still reads as a float
        {"99999999999999999999", SaveValue(1e20f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Result<SaveValue> value = SaveDataJson::Parse(c.text);
        ASSERT_TRUE(bool(value));
        // Checked apart from the value, so that a failure shows whether the kind or the number is
        // wrong.
        EXPECT_EQ(value->GetKind(), c.expected.GetKind());
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(SaveDataJson, APaddedNumberSavesAndLoadsAgainAsTheSameValue) {
    // Read, saved and read again, a table is the one first read: the kind of an integer
    // follows from its value, whatever zeros another writer put in front.
    const char* cases[] = {
        "{\"MUSC_IENABLBLED\":0000000000000374349595}",
        "{\"a\":[000000000001, -0000000000000000000042, 00000000000000003000000000]}",
        "{\"big\":000000000000000000009223372036854775807}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        engine::Result<SaveValue> first = SaveDataJson::Parse(text);
        ASSERT_TRUE(bool(first));
        // The second parse reads the text without its padding. If the kind came from the length,
        // 000000000001 with its twelve characters would be an int64 at first and, saved as 1, an
        // int32 afterwards.
        engine::Result<SaveValue> again = SaveDataJson::Parse(SaveDataJson::Serialize(*first));
        ASSERT_TRUE(bool(again));
        EXPECT_EQ(*again, *first);
    }
}

TEST(SaveDataJson, FloatsThatWouldNeedAnExponentLoadAgainAsFloats) {
    // Takes in the extremes of the type: the smallest normal and denormal floats and the largest
    // finite one.
    const float cases[] = {1e-5f,          1.17549435e-38f, 1e-45f,      -3.5e-7f, 1e16f,
                           3.40282347e38f, -1.5e20f,        123456.789f, 0.5f,     -0.25f};
    for (float f : cases) {
        std::string text = SaveDataJson::FormatFloat(f);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
        engine::Result<SaveValue> back = SaveDataJson::Parse(text);
        ASSERT_TRUE(bool(back));
        // As gives null for another kind. 1e16f is whole and would fit an int64, so its text must
        // still mark it as a float, unlike the 2 written for 2.0f.
        ASSERT_NE(back->As<float>(), nullptr);
        EXPECT_EQ(*back->As<float>(), f);
    }
    // Whole floats carry no decimal point (and read back as integers, which float reads accept).
    EXPECT_EQ(SaveDataJson::FormatFloat(2.0f), "2");
    // JSON has no notation for NaN or infinity, so both are written as null.
    EXPECT_EQ(SaveDataJson::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(SaveDataJson::FormatFloat(INFINITY), "null");
}

TEST(SaveDataJson, StringsRoundTripThroughEscapes) {
    // The string with a NUL is given its length, 10, because the constructor would otherwise stop
    // at the NUL. The last four groups are bytes that are not UTF-8, a sequence cut short, an
    // encoded surrogate, and a genuine U+FFFD, which must not be confused with a bad byte.
    const std::string cases[] = {"",
                                 "plain",
                                 "quote \" backslash \\ slash /",
                                 "tabs\tand\nlines\r",
                                 "Zürich – 東京 🦒",
                                 std::string("nul\0inside", 10),
                                 "\x7f",
                                 "a\xff",
                                 "a\xfe",
                                 "cut \xe6\x9d short",
                                 "\xed\xa0\x80 encoded surrogate",
                                 "\xef\xbf\xbd real replacement"};
    for (const std::string& s : cases) {
        std::string text = SaveDataJson::Serialize(SaveValue(s));
        // The output must be printable ASCII only, so DEL (127) has to be escaped too. Bytes from
        // 0x80 up fail the check whether char is signed or not.
        for (char c : text)
            EXPECT_TRUE(c >= 32 && c <= 126) << "unescaped byte in " << text;
        engine::Result<SaveValue> back = SaveDataJson::Parse(text);
        ASSERT_TRUE(bool(back)) << text;
        EXPECT_EQ(*back, SaveValue(s));
    }
    // Escapes written by other writers: upper-case hex, \/, a surrogate pair, a lone surrogate.
    EXPECT_EQ(*SaveDataJson::Parse("\"\\u00C9\\/\\uD83E\\uDD92\\ud800x\""),
              SaveValue("É/🦒\xEF\xBF\xBDx"));
    // Bytes that are not UTF-8 are kept as lone low surrogates, so that two keys differing only
    // there stay two keys after a reload.
    EXPECT_EQ(SaveDataJson::Serialize(SaveValue("a\xff")), "\"a\\udcff\"");
    SaveValue::Object table;
    table["k\xff"] = SaveValue(1);
    table["k\xfe"] = SaveValue(2);
    engine::Result<SaveValue> back = SaveDataJson::Parse(SaveDataJson::Serialize(SaveValue(table)));
    ASSERT_TRUE(bool(back));
    EXPECT_EQ(*back, SaveValue(table));
}

TEST(SaveDataJson, RejectsBrokenTextWithThePlace) {
    // Padding zeros are allowed, so 01x fails only because of its x. Text after a complete value
    // is refused as well.
    const char* cases[] = {
        "",    "{", "{\"a\":1,}", "{\"a\" 1}",          "[1 2]",   "\"open",    "tru",
        "01x", "-", "1.",         "{\"a\":1} trailing", "\"\\q\"", "\"\\u12\"", "{a:1}"};
    for (const char* text : cases) {
        const engine::Result<SaveValue> parsed = SaveDataJson::Parse(text);
        EXPECT_FALSE(parsed) << text;
        // The position is required of each refusal, even for the empty text.
        EXPECT_NE(parsed.Error().find("at byte"), std::string::npos) << text;
    }
    // Both texts have matching brackets, so depth alone decides: MAX_DEPTH levels are accepted and
    // one more is refused.
    std::string deep(SaveDataJson::MAX_DEPTH + 1, '[');
    EXPECT_FALSE(bool(SaveDataJson::Parse(deep + std::string(deep.size(), ']'))));
    std::string ok(SaveDataJson::MAX_DEPTH, '[');
    EXPECT_TRUE(bool(SaveDataJson::Parse(ok + std::string(ok.size(), ']'))));
}

TEST(SaveDataJson, NestedTablesRoundTrip) {
    SaveValue::Object inner{{"x", SaveValue(int32_t(-1))}, {"y", SaveValue("z")}};
    // The values are chosen to survive exact comparison: 1.25 is exact in binary, and the long is
    // far outside the int32 range, so it comes back as an int64.
    SaveValue::Object table{
        {"list", SaveValue(SaveValue::List{SaveValue(inner), SaveValue(1.25f)})},
        {"obj", SaveValue(inner)},
        {"long", SaveValue(int64_t(-123456789012345))}};
    std::string text = SaveDataJson::Serialize(SaveValue(table));
    EXPECT_EQ(*SaveDataJson::Parse(text), SaveValue(table));
    // Whitespace of other writers is accepted.
    EXPECT_EQ(
        *SaveDataJson::Parse(" {\n\t\"a\" : [ 1 ,2 ]\r\n} "),
        SaveValue(SaveValue::Object{
            {"a", SaveValue(SaveValue::List{SaveValue(int32_t(1)), SaveValue(int32_t(2))})}}));
}

TEST(Base64, EncodesTheStandardVectorsAndDecodesStrictly) {
    // The lengths cover the three padding cases. The last pair reaches both symbols of the
    // alphabet: the bits of fb ff split into 62, 63 and 60, which are +, / and 8.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xfb\xff", "+/8="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), std::optional<std::string>(plain));
    }
    // A line break between groups is skipped; other foreign characters are refused below.
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), std::optional<std::string>("foobar"));
    // In turn: an incomplete group, a stray character, too much padding, data after the padding,
    // padding inside a group, and the URL variant of the alphabet.
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg==Zg==", "Zm=v", "-_8="}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

TEST(Gzip, RoundTripsAndRefusesDamagedStreams) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "{\"key" + std::to_string(i) + "\":" + std::to_string(i * 7) + "}, ";
    std::string zipped = Gzip::Compress(text);
    // A gzip stream has a header of at least 10 bytes and a trailer of 8.
    ASSERT_GE(zipped.size(), 18u);
    EXPECT_EQ(uint8_t(zipped[0]), 0x1f);  // gzip magic, not a bare zlib stream
    EXPECT_EQ(uint8_t(zipped[1]), 0x8b);
    ASSERT_TRUE(Gzip::Decompress(zipped));
    EXPECT_EQ(*Gzip::Decompress(zipped), text);
    ASSERT_TRUE(Gzip::Decompress(Gzip::Compress("")));
    EXPECT_EQ(*Gzip::Decompress(Gzip::Compress("")), "");

    std::string flipped = zipped;
    // The trailer is a four-byte CRC followed by a four-byte length, so the sixth byte from the
    // end lies in the CRC. The compressed data itself is intact, and only the checksum can reveal
    // the damage.
    flipped[flipped.size() - 6] ^= 0x40;  // the CRC no longer matches
    const std::string damaged[] = {flipped, zipped.substr(0, zipped.size() / 2), zipped + "x",
                                   "not gzip at all", ""};
    for (const std::string& stream : damaged) {
        const engine::Result<std::string> out = Gzip::Decompress(stream);
        EXPECT_FALSE(out);
        EXPECT_FALSE(out.Error().empty()) << "a refusal says why";
    }

    // A small stream that would expand past the limit is refused rather than exhausting memory.
    std::string bomb = Gzip::Compress(std::string(Gzip::MAX_EXPANDED_BYTES + 1, 'a'));
    // A single repeated letter packs into less than 1 MiB, so the input's size gives no warning;
    // the limit has to apply to the expanded bytes.
    EXPECT_LT(bomb.size(), 1u << 20);
    EXPECT_FALSE(Gzip::Decompress(bomb));
}
