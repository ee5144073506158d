#include "foundation/SearchExprParser.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
// Leaves name single words; the subject says which words are true. Each test of a leaf is
// counted, and a leaf passes its own position as the second value.
struct Subject {
    std::map<std::string, bool> truth;
    mutable std::map<std::string, int> tested;
};

class TestNode : public CBoolSearchNode {
public:
    void ParseOperand(CString& error, const CString& operand, void*) override
    {
        if (operand == "bad")
            error = "bad operand";
        m_word = operand;
    }
    CString GetText(void*) override { return m_word; }
    ULONGLONG Matches(const void* subject, void*) override
    {
        const auto* s = static_cast<const Subject*>(subject);
        const std::string w(m_word.View());
        ++s->tested[w];
        const auto it = s->truth.find(w);
        const bool t = it != s->truth.end() && it->second;
        return (ULONGLONG(static_cast<unsigned char>(w[0])) << 32) | (t ? 1u : 0u);
    }
    CString m_word;
};

CBoolSearchNode* MakeNode(void*)
{
    return new TestNode;
}

CString ParseError(const char* text)
{
    CString error;
    CBoolSearchNode* root = nullptr;
    ParseBoolExpression(error, text, root, nullptr, MakeNode, '(', ')');
    if (!error.IsEmpty()) {
        EXPECT_EQ(root, nullptr) << text;
    }
    delete root;
    return error;
}

bool Eval(const char* text, const Subject& subject, ULONGLONG* full = nullptr)
{
    CString error;
    CBoolSearchNode* root = nullptr;
    EXPECT_TRUE(ParseBoolExpression(error, text, root, nullptr, MakeNode, '(', ')'))
        << text << ": " << error.GetString();
    EXPECT_NE(root, nullptr);
    if (!root)
        return false;
    const ULONGLONG r = root->Evaluate(&subject, nullptr);
    if (full)
        *full = r;
    delete root;
    return static_cast<DWORD>(r) != 0;
}
}  // namespace

TEST(SearchExprParser, SyntaxErrors)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a and", "operand expected"},          {"not", "operand expected"},
        {"and a", "unexpected 'and' seen"},     {"a or OR b", "unexpected 'OR' seen"},
        {"not not a", "unexpected 'not' seen"}, {"(a or b", "unexpected '(' seen"},
        {"()", "unexpected '(' seen"},          {"a) or b", "unexpected ')' seen"},
        {"a or (b and bad)", "bad operand"},    {"((a)", "unexpected '(' seen"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ParseError(c.text).GetString(), c.error) << c.text;
    // Brackets a hundred deep still parse; deeper nesting is refused, not recursed into.
    const std::string deep = std::string(100, '(') + "a" + std::string(100, ')');
    Subject truth;
    truth.truth = {{"a", true}};
    EXPECT_TRUE(Eval(deep.c_str(), truth));
    const std::string tooDeep = std::string(1000, '(') + "a" + std::string(1000, ')');
    EXPECT_STREQ(ParseError(tooDeep.c_str()).GetString(), "unexpected '(' seen");

    // An empty expression is no error and gives no tree.
    CString error = "x";
    CBoolSearchNode* root = reinterpret_cast<CBoolSearchNode*>(1);
    EXPECT_TRUE(ParseBoolExpression(error, "   ", root, nullptr, MakeNode));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(root, nullptr);
}

TEST(SearchExprParser, OperatorsGroupFromTheLeft)
{
    Subject s;
    s.truth = {{"a", true}, {"b", false}, {"c", false}};
    EXPECT_FALSE(Eval("a or b and c", s));  // (a or b) and c
    EXPECT_TRUE(Eval("a or (b and c)", s));
    EXPECT_TRUE(Eval("a OR b", s));
    EXPECT_TRUE(Eval("b a", s));      // juxtaposed operands mean or
    EXPECT_TRUE(Eval("a not b", s));  // a and (not b)
    EXPECT_FALSE(Eval("a not a", s));
    EXPECT_TRUE(Eval("NOT b", s));
    EXPECT_TRUE(Eval("a and not (b or c)", s));
}

TEST(SearchExprParser, ShortCircuitAndSecondValue)
{
    Subject s;
    s.truth = {{"a", true}, {"b", true}};
    ULONGLONG r = 0;
    EXPECT_TRUE(Eval("a or b", s, &r));
    EXPECT_EQ(s.tested["b"], 0);
    EXPECT_EQ(r >> 32, ULONGLONG('a'));
    EXPECT_TRUE(Eval("x or b", s, &r));
    EXPECT_EQ(r >> 32, ULONGLONG('b'));  // the operand evaluated last
    EXPECT_FALSE(Eval("not a", s, &r));
    EXPECT_EQ(r >> 32, ULONGLONG('a'));
}

TEST(SearchExprParser, BracketedSubtreeIsMarked)
{
    CString error;
    CBoolSearchNode* root = nullptr;
    ASSERT_TRUE(ParseBoolExpression(error, "a and [b or c]", root, nullptr, MakeNode, '[', ']'));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_kind, CBoolSearchNode::opAnd);
    EXPECT_FALSE(root->m_bBracketed);
    ASSERT_NE(root->m_pRight, nullptr);
    EXPECT_EQ(root->m_pRight->m_kind, CBoolSearchNode::opOr);
    EXPECT_TRUE(root->m_pRight->m_bBracketed);
    delete root;
}
