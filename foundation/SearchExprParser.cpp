/*
 * Turns a search text into a tree of nodes and evaluates that tree against a subject.
 * ParseBoolExpression cuts the text into words and single brackets, and ParseBoolExpressionPart
 * reads these from left to right, calling itself for the content of each bracket pair. "and" and
 * "or" have equal rank and group to the left. While the tree grows, its nodes belong to NodePtr,
 * so a failed parse frees them; on success the root passes to the caller, who deletes it.
 */
#include "foundation/SearchExprParser.h"

#include <memory>

namespace {
bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

CString Unexpected(const CString& token)
{
    CString s;
    s.Format("unexpected '%s' seen", token);
    return s;
}

struct NodeDeleter {
    void operator()(CBoolSearchNode* p) const { delete p; }
};
using NodePtr = std::unique_ptr<CBoolSearchNode, NodeDeleter>;

// Brackets nested deeper than any query needs are refused: each level is parsed by recursion
// over a copy of its tokens.
constexpr int kMaxBracketDepth = 100;
// Counts the open levels across the recursive calls. It is one plain variable for the whole
// program, so parses have to run one at a time.
int s_bracketDepth = 0;

// Lowers the count on every way out of a level, early error returns included; a level left counted
// would shrink the depth open to later parses.
struct BracketLevel {
    BracketLevel() { ++s_bracketDepth; }
    ~BracketLevel() { --s_bracketDepth; }
    BracketLevel(const BracketLevel&) = delete;
    BracketLevel& operator=(const BracketLevel&) = delete;
};

// Takes over both subtrees. They are released only after the factory has returned, so if it
// throws, their NodePtrs still free them.
NodePtr MakeOperator(BoolSearchNodeFactory factory, void* context, int kind, NodePtr left, NodePtr right)
{
    NodePtr node(factory(context));
    node->m_kind = kind;
    node->m_pLeft = left.release();
    node->m_pRight = right.release();
    return node;
}
}  // namespace

CBoolSearchNode::~CBoolSearchNode()
{
    delete m_pLeft;
    delete m_pRight;
}

// Walks the tree recursively; only the low 32 bits decide, and a missing child counts as 0.
ULONGLONG CBoolSearchNode::Evaluate(const void* subject, void* context)
{
    switch (m_kind) {
    case leaf:
        return Matches(subject, context);
    case opNot: {
        const ULONGLONG r = m_pLeft ? m_pLeft->Evaluate(subject, context) : 0;
        // Flips the low half and keeps the high one: 0x0000000500000001 becomes
        // 0x0000000500000000.
        const DWORD truth = static_cast<DWORD>(r) ? 0u : 1u;
        return (r & 0xFFFFFFFF00000000ull) | truth;
    }
    case opOr: {
        // The right side is not evaluated when the left one is true. When it is evaluated, its
        // whole result counts and the high half of the left one is lost; opAnd works the same way
        // with a false left side.
        const ULONGLONG r = m_pLeft ? m_pLeft->Evaluate(subject, context) : 0;
        if (static_cast<DWORD>(r))
            return r;
        return m_pRight ? m_pRight->Evaluate(subject, context) : 0;
    }
    case opAnd: {
        const ULONGLONG r = m_pLeft ? m_pLeft->Evaluate(subject, context) : 0;
        if (!static_cast<DWORD>(r))
            return r;
        return m_pRight ? m_pRight->Evaluate(subject, context) : 0;
    }
    }
    return 0;
}

BOOL ParseBoolExpression(CString& error, const CString& expression, CBoolSearchNode*& root, void* context,
                         BoolSearchNodeFactory factory, char open, char close)
{
    error.Empty();
    root = nullptr;
    CString text(expression);
    text.Trim();
    if (text.IsEmpty())
        return TRUE;
    std::vector<CString> tokens;
    CString word;
    for (char c : text.View()) {
        // A bracket ends a word and is a token of its own, so "not(b)" gives "not", "(", "b" and
        // ")" without any blanks.
        if (IsWhite(c) || c == open || c == close) {
            if (!word.IsEmpty()) {
                tokens.push_back(word);
                word.Empty();
            }
            if (c == open || c == close)
                tokens.push_back(CString(c));
            continue;
        }
        word += c;
    }
    if (!word.IsEmpty())
        tokens.push_back(word);
    return ParseBoolExpressionPart(error, tokens, root, context, factory, open, close);
}

BOOL ParseBoolExpressionPart(CString& error, const std::vector<CString>& tokens, CBoolSearchNode*& root, void* context,
                             BoolSearchNodeFactory factory, char open, char close)
{
    error.Empty();
    root = nullptr;
    NodePtr tree;
    int pendingOp = CBoolSearchNode::opOr;
    bool pendingNot = false;
    bool expectOperand = true;
    const CString openText(open), closeText(close);

    for (size_t i = 0; i < tokens.size(); ++i) {
        const CString& tok = tokens[i];
        // A matched closing bracket is consumed along with its opening one, so one met here has no
        // partner.
        if (tok == closeText) {
            error = Unexpected(tok);
            return FALSE;
        }
        if (!expectOperand) {
            if (tok.CompareNoCase("and") == 0)
                pendingOp = CBoolSearchNode::opAnd;
            else if (tok.CompareNoCase("or") == 0)
                pendingOp = CBoolSearchNode::opOr;
            else {
                // Two operands side by side are joined without an operator word: "a b" means "a or
                // b", and "a not b" means "a and not b".
                pendingOp = tok.CompareNoCase("not") == 0 ? CBoolSearchNode::opAnd : CBoolSearchNode::opOr;
                // Cancels the step of the loop. An operand has come before, so i is at least 1 and
                // cannot wrap.
                --i;  // read the token again as an operand
            }
            expectOperand = true;
            continue;
        }
        if (tok.CompareNoCase("and") == 0 || tok.CompareNoCase("or") == 0) {
            error = Unexpected(tok);
            return FALSE;
        }
        if (tok.CompareNoCase("not") == 0) {
            // "not not a" is refused, but "not (not a)" parses, as the bracket content starts with
            // its own state.
            if (pendingNot) {
                error = Unexpected(tok);
                return FALSE;
            }
            pendingNot = true;
            continue;
        }
        NodePtr operand;
        if (tok == openText) {
            int depth = 1;
            size_t j = i + 1;
            // Finds the partner of the bracket: in "( a ( b ) )" the inner pair takes the depth to
            // 2 and back, and the loop stops at the last token.
            for (; j < tokens.size(); ++j) {
                if (tokens[j] == openText)
                    ++depth;
                else if (tokens[j] == closeText && --depth == 0)
                    break;
            }
            // One message covers a bracket never closed, an empty pair and a nesting too deep. The
            // test comes before the level is counted, so 100 nested levels pass and the next is
            // refused.
            if (j >= tokens.size() || j == i + 1 || s_bracketDepth >= kMaxBracketDepth) {
                error = Unexpected(tok);
                return FALSE;
            }
            const std::vector<CString> inner(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                             tokens.begin() + static_cast<std::ptrdiff_t>(j));
            CBoolSearchNode* sub = nullptr;
            BracketLevel level;
            if (!ParseBoolExpressionPart(error, inner, sub, context, factory, open, close))
                return FALSE;
            operand.reset(sub);
            if (operand)
                operand->m_bBracketed = TRUE;
            // Goes on behind the closing bracket, once the loop has stepped.
            i = j;
        } else {
            operand.reset(factory(context));
            operand->m_kind = CBoolSearchNode::leaf;
            CString leafError;
            operand->ParseOperand(leafError, tok, context);
            if (!leafError.IsEmpty()) {
                error = leafError;
                return FALSE;
            }
        }
        // Applied before the operand joins the tree, so "not a or b" means "(not a) or b".
        if (pendingNot) {
            operand = MakeOperator(factory, context, CBoolSearchNode::opNot, std::move(operand), nullptr);
            pendingNot = false;
        }
        // The tree so far becomes the left child, so "a or b and c" is evaluated as "(a or b) and
        // c"; another grouping needs brackets.
        if (tree)
            tree = MakeOperator(factory, context, pendingOp, std::move(tree), std::move(operand));
        else
            tree = std::move(operand);
        expectOperand = false;
    }
    // Still set when the text ends in an operator or in "not", as in "a and".
    if (expectOperand) {
        error = "operand expected";
        return FALSE;
    }
    root = tree.release();
    return TRUE;
}
