// The token store, tokenised texts and their stored forms.
#include "foundation/ByteBuffer.h"
#include "foundation/TokenStore.h"
#include "foundation/XorScramble.h"

#include "ArchiveFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace testing_archive;

namespace {

Bytes StoredOf(const CTokenisedText& value)
{
    Bytes bytes(size_t(value.GetStoredLength()));
    value.WriteStored(bytes.data());
    return bytes;
}

// Appends instead of using operator+ on a literal, which trips a false warning of GCC 12.
std::string Word(const char* prefix, int i)
{
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

std::string Words(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += Word(i ? " w" : "w", i);
    return text;
}

// A store's stored block made from hand-built vectors.
Bytes StoredStore(WORD version, WORD count, const CItemVector& index, const CItemVector& order, const CItemVector& pool)
{
    return Store([&](CArchive& ar) {
        ar << WORD(0xFD02) << version << count;
        const_cast<CItemVector&>(index).Serialize(ar);
        const_cast<CItemVector&>(order).Serialize(ar);
        const_cast<CItemVector&>(pool).Serialize(ar);
    });
}

}  // namespace

TEST(TokenisedText, FormsAndBytes)
{
    CTokenStore store;
    CTokenisedText value;
    ASSERT_TRUE(Tokenise(value, "red fox", store));
    EXPECT_EQ(StoredOf(value), (Bytes{0x02, 0x00, 0x01}));
    ASSERT_TRUE(Tokenise(value, "  red  fox\t", store));  // trimmed; the inner gap is kept
    EXPECT_EQ(StoredOf(value), (Bytes{0x22, 0x00, 0x02, 0x01}));
    ASSERT_TRUE(Tokenise(value, "", store));
    EXPECT_EQ(StoredOf(value), (Bytes{0x00}));
    ASSERT_TRUE(Tokenise(value, nullptr, store));
    EXPECT_EQ(StoredOf(value), (Bytes{0x00}));

    const struct {
        const char* what;
        std::string text;
    } raw[] = {
        {"32 words", Words(32)},
        {"a tab", "red\tfox"},
        {"a word of 256 bytes", std::string(256, 'z')},
        {"a gap of 256 spaces", std::string("a").append(256, ' ').append("b")},
        {"a line break", "one\r\ntwo"},
    };
    for (const auto& c : raw) {
        ASSERT_TRUE(Tokenise(value, c.text.c_str(), store)) << c.what;
        EXPECT_EQ(value.GetHeader(), 0xA0) << c.what;
        CString back;
        EXPECT_TRUE(Detokenise(value, back, store));
        EXPECT_EQ(std::string(back.GetString()), c.text) << c.what;
    }
    ASSERT_TRUE(Tokenise(value, Words(31).c_str(), store));
    EXPECT_EQ(value.GetHeader(), 0x1F);
}

TEST(TokenisedText, WideTokens)
{
    CTokenStore store;
    CTokenisedText value;
    for (int i = 0; i <= 300; ++i)
        ASSERT_EQ(store.FindOrAdd((Word("w", i)).c_str()), i);
    ASSERT_TRUE(Tokenise(value, "w300 w5", store));
    EXPECT_EQ(StoredOf(value), (Bytes{0x82, 0xC0, 0x12, 0x05}));  // 12-bit pairs
    ASSERT_TRUE(Tokenise(value, "w300 w5 w7", store));
    EXPECT_EQ(StoredOf(value), (Bytes{0x83, 0xC0, 0x12, 0x05, 0x70, 0x00}));
    ASSERT_TRUE(Tokenise(value, "w300  w5", store));  // gaps need 16 bits
    EXPECT_EQ(StoredOf(value), (Bytes{0x62, 0x2C, 0x01, 0x02, 0x05, 0x00}));
    for (int i = 301; i <= 4096; ++i)
        store.FindOrAdd((Word("w", i)).c_str());
    ASSERT_TRUE(Tokenise(value, "w4096 w1", store));
    EXPECT_EQ(StoredOf(value), (Bytes{0x42, 0x00, 0x10, 0x01, 0x00}));

    for (const char* text : {"w300 w5 w7", "w300  w5", "w4096 w1", "w1   w2 w3 w4 w5 w6 w7 w8 w9"}) {
        ASSERT_TRUE(Tokenise(value, text, store));
        CString back;
        EXPECT_TRUE(Detokenise(value, back, store));
        EXPECT_STREQ(back.GetString(), text);
    }
}

TEST(TokenisedText, TooLongIsRefusedNotCut)
{
    CTokenStore store;
    CTokenisedText value;
    ASSERT_TRUE(Tokenise(value, "kept", store));
    std::string longest(TOKENISED_TEXT_MAX_LENGTH, 'x');
    EXPECT_FALSE(Tokenise(value, (longest + "y").c_str(), store));
    CString back;
    EXPECT_TRUE(Detokenise(value, back, store));
    EXPECT_STREQ(back.GetString(), "kept");
    EXPECT_TRUE(Tokenise(value, longest.c_str(), store));
    EXPECT_EQ(value.GetDataLength(), TOKENISED_TEXT_MAX_LENGTH);
    EXPECT_FALSE(GetTextTooLongMessage().IsEmpty());
}

TEST(TokenisedText, DetokeniseRefusesUnknownTokens)
{
    CTokenStore store, other;
    CTokenisedText value;
    ASSERT_TRUE(Tokenise(value, "a b c", store));
    other.FindOrAdd("a");
    CString back("stale");
    EXPECT_FALSE(Detokenise(value, back, other));
    EXPECT_TRUE(back.IsEmpty());
}

TEST(TokenisedText, StoredFormsAreMeasuredAndCheckedAgainstWhatIsThere)
{
    const Bytes buffer{0xEE, 0x22, 0x00, 0x02, 0x01, 0xA0, 0x03, 0x00, 'a', 'b', 'c'};
    const struct {
        int pos, available, expected;
    } cases[] = {
        {1, 4, 4},  // 0x22: two 8-bit tokens and one gap byte
        {1, 3, 0},  // cut short
        {5, 6, 6},  // raw: 3 + 3
        {5, 5, 0}, {5, 2, 0}, {1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureStoredTokenisedText(buffer.data(), c.pos, c.available), c.expected)
            << c.pos << "/" << c.available;
    const Bytes tooLong{0xA0, 0xFF, 0x7F};  // 32767 bytes claimed
    EXPECT_EQ(MeasureStoredTokenisedText(tooLong.data(), 0, 40000), 0);

    CTokenisedText value;
    EXPECT_EQ(ReadStoredTokenisedText(value, buffer.data(), 5, 6), 6);
    EXPECT_TRUE(value.IsRaw());
    EXPECT_EQ(StoredOf(value), Bytes(buffer.begin() + 5, buffer.end()));
    EXPECT_EQ(ReadStoredTokenisedText(value, buffer.data(), 1, 3), 0);
    EXPECT_EQ(value.GetHeader(), 0);
    EXPECT_EQ(value.GetDataLength(), 0);
}

TEST(TokenisedText, StoredInOneStepAsThroughAValue)
{
    CTokenStore store;
    for (int i = 0; i <= 300; ++i)
        store.FindOrAdd((Word("w", i)).c_str());
    const std::string texts[] = {"red fox",  "  red  fox\t", "",        "w300 w5 w7",
                                 "w300  w5", "red\tfox",     Words(32), std::string(300, 'z')};
    for (const std::string& text : texts) {
        CTokenisedText value;
        ASSERT_TRUE(Tokenise(value, text.c_str(), store)) << text;
        CByteBuffer out;
        *out.Allocate(1) = 0xEE;  // written after what is there
        ASSERT_TRUE(TokeniseStored(text.c_str(), store, out)) << text;
        const Bytes stored(out.GetData() + 1, out.GetData() + out.GetSize());
        EXPECT_EQ(stored, StoredOf(value)) << text;

        CString viaValue, direct("stale");
        EXPECT_TRUE(Detokenise(value, viaValue, store));
        EXPECT_EQ(DetokeniseStored(out.GetData(), 1, int(stored.size()), direct, store), int(stored.size())) << text;
        EXPECT_STREQ(direct.GetString(), viaValue.GetString());
        // Cut short: nothing read and the text left as it was.
        EXPECT_EQ(DetokeniseStored(out.GetData(), 1, int(stored.size()) - 1, direct, store), 0) << text;
        EXPECT_STREQ(direct.GetString(), viaValue.GetString());
    }

    CByteBuffer out;
    EXPECT_FALSE(TokeniseStored(std::string(TOKENISED_TEXT_MAX_LENGTH + 1, 'x').c_str(), store, out));
    EXPECT_EQ(out.GetSize(), 0u);
    ASSERT_TRUE(TokeniseStored("w300 w5", store, out));
    CTokenStore other;
    CString back("stale");
    EXPECT_EQ(DetokeniseStored(out.GetData(), 0, int(out.GetSize()), back, other), 0);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(TokenisedText, AControlByteAnywhereKeepsTheTextRaw)
{
    // Printable bytes of every sort, then one control byte or DEL at each place in turn, for
    // texts shorter and longer than the eight bytes looked at together.
    const char printable[] = {'a', '~', '!', char(0x80), char(0xFF), char(0xA0), char(0x9F)};
    for (int length = 1; length <= 20; ++length) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += printable[i % 7];
        CTokenStore store;
        CTokenisedText value;
        ASSERT_TRUE(Tokenise(value, text.c_str(), store));
        EXPECT_FALSE(value.IsRaw()) << length;
        for (const char bad : {char(0x01), char(0x1F), char(0x7F)})
            for (int at = 0; at < length; ++at) {
                std::string changed = text;
                changed[size_t(at)] = bad;
                CTokenStore other;
                ASSERT_TRUE(Tokenise(value, changed.c_str(), other));
                EXPECT_TRUE(value.IsRaw()) << length << " " << at << " " << int(bad);
                EXPECT_EQ(other.GetCount(), 0);  // no word of it is added
            }
    }
}

TEST(TokenisedText, WordsAndGapsOfEveryLengthComeBackAsTheyWere)
{
    // Words of 1 to 19 bytes (some with bytes that differ from a space in one bit only) and
    // gaps of one to three spaces, so that words and spaces fall at every place of the eight
    // bytes looked at together.
    const char letters[] = {'a', char(0xA0), 'b', char(0x21), char(0xE0), 'c', '!'};
    CTokenStore store;
    for (int length = 1; length <= 19; ++length)
        for (int gap = 1; gap <= 3; ++gap) {
            std::string text;
            for (int w = 0; w < 3; ++w) {
                if (w > 0)
                    text += std::string(size_t(gap + w - 1), ' ');
                for (int i = 0; i < length + w; ++i)
                    text += letters[(i + w) % 7];
            }
            CTokenisedText value;
            ASSERT_TRUE(Tokenise(value, text.c_str(), store));
            EXPECT_FALSE(value.IsRaw()) << text;
            EXPECT_EQ(value.GetWordCount(), 3) << text;
            CString back;
            ASSERT_TRUE(Detokenise(value, back, store));
            EXPECT_EQ(std::string(back.GetString()), text);
        }
}

TEST(TokenStore, WordsAreSortedAndLimited)
{
    CTokenStore store;
    EXPECT_EQ(store.FindOrAdd("pear"), 0);
    EXPECT_EQ(store.FindOrAdd("apple"), 1);
    EXPECT_EQ(store.FindOrAdd("Pear"), 2);  // letter case counts
    EXPECT_EQ(store.FindOrAdd("app"), 3);
    EXPECT_EQ(store.FindOrAdd("apple"), 1);
    const int order[] = {2, 3, 1, 0};  // "Pear" < "app" < "apple" < "pear"
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.GetOrderVector().GetAt(i), order[i]);
    EXPECT_EQ(store.FindOrAdd(""), -1);
    EXPECT_EQ(store.FindOrAdd(std::string(256, 'a').c_str()), -1);
    EXPECT_EQ(store.FindOrAdd(std::string(255, 'a').c_str()), 4);
    int len = 0;
    const char* text = store.GetText(1, len);
    EXPECT_EQ(std::string(text, size_t(len)), "apple");
    EXPECT_EQ(store.GetText(5, len), nullptr);

    // Filling: the pool's 64999 units run out before the 65000 tokens do.
    CTokenStore full;
    int added = 0;
    for (int i = 0; i < 70000; ++i) {
        char word[3] = {char(1 + i / 255), char(1 + i % 255), 0};
        if (full.FindOrAdd(word) < 0)
            break;
        ++added;
    }
    EXPECT_EQ(added, 64999);
    EXPECT_EQ(full.GetPool().GetCount(), 64999);
    CTokenisedText value;
    ASSERT_TRUE(Tokenise(value, "brand new words", full));
    EXPECT_TRUE(value.IsRaw());  // the store refuses new words
    const char known[3] = {char(1 + 300 / 255), char(1 + 300 % 255), 0};
    EXPECT_EQ(full.FindOrAdd(known), 300);  // and still finds those it holds
}

// A text's words are looked up together, but the store must end as if they had been looked up
// one after another: each new word added in the text's order, a repeated word once, nothing
// after the first word the store refuses, and for a text of more than 31 words (but no longer
// than a word may be) the first 31.
// Random texts over enough words to fill the store and to give words whose hashes meet.
TEST(TokenStore, TextsAddTheirWordsAsIfOneAfterAnother)
{
    CTokenStore together, inTurn;
    std::mt19937 random(54);
    CTokenisedText value;
    for (int n = 0; n < 6000; ++n) {
        const int nWords = 1 + int(random() % 40);
        std::vector<std::string> words;
        std::string text;
        for (int w = 0; w < nWords; ++w) {
            words.push_back(Word(random() % 3 ? "w" : "x", int(random() % 90000)));
            text += (w ? " " : "") + words.back();
        }
        ASSERT_TRUE(Tokenise(value, text.c_str(), together));
        // A text longer than a word may be is kept raw before any word is looked up.
        for (int w = 0; w < nWords && w < 31 && text.size() <= 255; ++w)
            if (inTurn.FindOrAdd(words[size_t(w)].c_str()) < 0)
                break;
        ASSERT_EQ(together.GetCount(), inTurn.GetCount()) << text;
        CString back;
        ASSERT_TRUE(Detokenise(value, back, together));
        ASSERT_EQ(std::string(back.GetString()), text);
    }
    EXPECT_EQ(together.FindOrAdd("brand-new"), -1);  // later texts met a full store
    for (int t = 0; t < together.GetCount(); ++t) {
        int a = 0, b = 0;
        const char* pa = together.GetText(t, a);
        const char* pb = inTurn.GetText(t, b);
        ASSERT_EQ(std::string(pa, size_t(a)), std::string(pb, size_t(b))) << t;
    }

    // Two words whose hashes agree in the top bits kept beside each token and in the slot of a
    // new store's table of 1024: the second is not taken for the first.
    std::map<uint64_t, std::string> seen;
    std::string first, second;
    for (int i = 0; second.empty(); ++i) {
        const std::string word = Word("c", i);
        const uint64_t h = HashTokenWord(reinterpret_cast<const BYTE*>(word.data()), int(word.size()));
        const auto [at, bNew] = seen.emplace(((h >> 48) << 10) | (h & 1023), word);
        if (!bNew) {
            first = at->second;
            second = word;
        }
    }
    CTokenStore meeting;
    ASSERT_EQ(meeting.FindOrAdd(first.c_str()), 0);
    ASSERT_TRUE(Tokenise(value, (first + " " + second).c_str(), meeting));
    EXPECT_EQ(StoredOf(value), (Bytes{0x02, 0x00, 0x01}));

    // A new word twice in one text, and after a word the store holds: one token.
    CTokenStore twice;
    ASSERT_EQ(twice.FindOrAdd("held"), 0);
    ASSERT_TRUE(Tokenise(value, "new held new new", twice));
    EXPECT_EQ(StoredOf(value), (Bytes{0x04, 0x01, 0x00, 0x01, 0x01}));
    EXPECT_EQ(twice.GetCount(), 2);

    // More words than are looked up in one go (32), the last of the first group outgrowing the
    // hash table of 1024 (made anew for the second group), and a word the store holds.
    CTokenStore growing;
    for (int i = 0; i < 480; ++i)
        ASSERT_EQ(growing.FindOrAdd(Word("g", i).c_str()), i);
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(Word("g", i == 35 ? 7 : 480 + i));
    std::vector<const char*> pointers;
    std::vector<int> lengths, tokens(many.size(), -1);
    for (const std::string& w : many) {
        pointers.push_back(w.c_str());
        lengths.push_back(int(w.size()));
    }
    ASSERT_EQ(growing.FindOrAddAll(pointers.data(), lengths.data(), 40, tokens.data()), 40);
    for (size_t i = 0; i < many.size(); ++i)
        EXPECT_EQ(tokens[i], i == 35 ? 7 : int(i < 35 ? 480 + i : 479 + i)) << i;

    // A store with room for one more word: the text's first new word is added, the next is
    // refused, and the text is kept raw.
    CTokenStore nearlyFull;
    for (int i = 0; i < 32499; ++i) {  // four letters: two of the pool's 64999 units each
        const char word[5] = {char('a' + i % 26), char('a' + i / 26 % 26), char('a' + i / 676 % 26),
                              char('a' + i / 17576), 0};
        ASSERT_EQ(nearlyFull.FindOrAdd(word), i);
    }
    ASSERT_EQ(nearlyFull.GetPool().GetCount(), 64998);
    ASSERT_TRUE(Tokenise(value, "aaaa ab cd", nearlyFull));
    EXPECT_TRUE(value.IsRaw());
    EXPECT_EQ(nearlyFull.FindOrAdd("ab"), 32499);
    EXPECT_EQ(nearlyFull.FindOrAdd("cd"), -1);
}

TEST(TokenStoreArchive, RoundTripPlainAndScrambled)
{
    CTokenStore store;
    for (int i = 0; i < 1500; ++i)
        store.FindOrAdd((Word("word", i * 37)).c_str());
    Bytes plain = Store([&](CArchive& ar) { store.Serialize(ar); });
    Bytes scrambled = Store([&](CArchive& ar) { store.Serialize(ar, TRUE, 0x12345678, 0x9ABCDEF0); });
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 6), (Bytes{0x02, 0xFD, 0x01, 0x00, 0xDC, 0x05}));
    EXPECT_EQ(plain.size(), scrambled.size());
    EXPECT_NE(plain, scrambled);
    // Storing scrambled leaves the store as it was, its words found as before.
    EXPECT_EQ(Store([&](CArchive& ar) { store.Serialize(ar); }), plain);
    EXPECT_EQ(store.FindOrAdd(Word("word", 5 * 37).c_str()), 5);
    EXPECT_EQ(store.GetCount(), 1500);

    for (bool scramble : {false, true}) {
        CTokenStore back;
        back.FindOrAdd("old");
        Load(scramble ? scrambled : plain, [&](CArchive& ar) { back.Serialize(ar, scramble, 0x12345678, 0x9ABCDEF0); });
        ASSERT_EQ(back.GetCount(), 1500);
        for (int i = 0; i < 1500; i += 97) {
            int len;
            const char* text = back.GetText(i, len);
            EXPECT_EQ(std::string(text, size_t(len)), Word("word", i * 37));
        }
        EXPECT_EQ(back.FindOrAdd("word37"), 1);
        EXPECT_EQ(back.FindOrAdd("fresh"), 1500);
    }
}

TEST(TokenStoreArchive, DamagedStoresAreRefused)
{
    CTokenStore good;
    good.FindOrAdd("b");
    good.FindOrAdd("a");
    const CItemVector& index = good.GetIndexVector();
    const CItemVector& order = good.GetOrderVector();
    const CItemVector& pool = good.GetPool();

    CSignedWordVector shortOrder;
    shortOrder.Add(1);
    CSignedWordVector badIndex;
    badIndex.Add(0);
    badIndex.Add(7);  // beyond the two units of the pool
    CSignedWordVector notPermutation;
    notPermutation.Add(0);
    notPermutation.Add(0);
    CSignedWordVector pool2;  // a pool of 2-byte items
    pool2.Add(0x6201);
    pool2.Add(0);
    CItemVector zeroLengthPool(pool);
    *zeroLengthPool.GetItemPtr(1) = 0;

    Bytes badMagic = StoredStore(1, 2, index, order, pool);
    badMagic[1] = 0xFE;
    const struct {
        const char* what;
        Bytes bytes;
        bool scramble;
        UINT id;
        int code;
    } cases[] = {
        {"magic", badMagic, false, 8067, 1},
        {"version 2", StoredStore(2, 2, index, order, pool), false, 8111, 2},
        {"version 0 scrambled", StoredStore(0, 2, index, order, pool), true, 8111, 8},
        {"count word", StoredStore(1, 65001, index, order, pool), false, 8003, 3},
        {"pool item size", StoredStore(1, 2, index, order, pool2), false, 8024, 4},
        {"order one short", StoredStore(1, 2, index, shortOrder, pool), false, 8024, 6},
        {"index beyond the pool", StoredStore(1, 2, badIndex, order, pool), false, 8024, 9},
        {"empty pool entry", StoredStore(1, 2, index, order, zeroLengthPool), false, 8024, 9},
        {"order repeats a token", StoredStore(1, 2, index, notPermutation, pool), false, 8024, 10},
        {"cut off",
         [&] {
             Bytes b = StoredStore(1, 2, index, order, pool);
             b.erase(b.end() - 3, b.end());  // (resize trips a false warning of GCC 12 under the sanitizers)
             return b;
         }(),
         false, 8014, 6},
    };
    for (const auto& c : cases) {
        CTokenStore store;
        store.FindOrAdd("old");
        std::pair<UINT, int> err;
        Load(c.bytes, [&](CArchive& ar) { err = PromptError([&] { store.Serialize(ar, c.scramble, 1, 2); }); });
        EXPECT_EQ(err, std::make_pair(c.id, c.code)) << c.what;
        EXPECT_EQ(store.GetCount(), 0) << c.what;
        EXPECT_EQ(store.GetPool().GetCount(), 0) << c.what;
    }
    CTokenStore store;
    Load(StoredStore(1, 2, index, order, pool), [&](CArchive& ar) { store.Serialize(ar); });
    EXPECT_EQ(store.GetCount(), 2);
}

// A store whose order vector does not follow its words: every word it holds is still found
// under its own token, and none is added twice.
TEST(TokenStoreArchive, WordsOutOfOrderAreSortedOnLoad)
{
    CTokenStore good;
    for (const char* word : {"Teddy", "Abyssinian", "Rex", "Coronet", "Self"})
        good.FindOrAdd(word);
    CSignedWordVector reversed;
    for (int i = good.GetCount() - 1; i >= 0; --i)
        reversed.Add(good.GetOrderVector().GetAt(i));
    CTokenStore store;
    Load(StoredStore(1, 5, good.GetIndexVector(), reversed, good.GetPool()),
         [&](CArchive& ar) { store.Serialize(ar); });
    ASSERT_EQ(store.GetCount(), 5);
    for (int t = 0; t < 5; ++t) {
        int n = 0;
        const char* word = good.GetText(t, n);
        EXPECT_EQ(store.FindOrAdd(word, n), t) << std::string(word, size_t(n));
    }
    EXPECT_EQ(store.GetCount(), 5);
    EXPECT_EQ(store.FindOrAdd("Agouti"), 5);
}

TEST(XorScramble, TwiceRestoresAndShortBuffersUseKeyA)
{
    Bytes data(37);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = BYTE(i * 11);
    Bytes copy = data;
    XorScrambleBuffer(copy.data(), int(copy.size()), 0xA1B2C3D4, 0x01020304);
    EXPECT_NE(copy, data);
    XorScrambleBuffer(copy.data(), int(copy.size()), 0xA1B2C3D4, 0x01020304);
    EXPECT_EQ(copy, data);

    Bytes small{0, 0, 0};
    XorScrambleBuffer(small.data(), 3, 0x000000D4, 0xFFFFFFFF);
    Bytes other{0, 0, 0};
    XorScrambleBuffer(other.data(), 3, 0x777777D4, 0);  // same low byte of A, other key B
    EXPECT_EQ(small, other);
    EXPECT_EQ(small[0], 0xD4);
}

TEST(TokenStoreArchive, RandomDamageIsRefusedOrHarmless)
{
    CTokenStore store;
    for (int i = 0; i < 300; ++i)
        store.FindOrAdd(Word("t", i * 13).c_str());
    const Bytes good = Store([&](CArchive& ar) { store.Serialize(ar); });
    std::mt19937 rng(11);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = good;
        int flips = 1 + int(rng() % 4);
        for (int k = 0; k < flips; ++k)
            bytes[rng() % bytes.size()] = BYTE(rng());
        if (round % 5 == 0)
            bytes.resize(rng() % bytes.size());
        CTokenStore back;
        try {
            Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
        } catch (CException&) {
            ++refused;
            EXPECT_EQ(back.GetCount(), 0);
            continue;
        }
        // Whatever loaded must be safe to use.
        for (int t = 0; t < back.GetCount(); ++t) {
            int len;
            ASSERT_NE(back.GetText(t, len), nullptr);
        }
        back.FindOrAdd("zzz");
    }
    EXPECT_GT(refused, 250);
}
