/*
 * Parses genotype conditions into trees of boolean nodes, copies the trees and tests genotypes
 * against them. The generic expression parser gets its nodes from NewAllelePairListQueryNode, and
 * the static_casts here rely on a tree holding nothing but this node class. A leaf is in one of
 * three states: constant, name or pattern. Names are looked up again at each match, so one test
 * can run on into other trees, with a depth counter per thread to bound it.
 */
#include "genetics/GenotypeCondition.h"

#include "genetics/Genome.h"

namespace {
// Named conditions may refer to each other; a chain deeper than this is a cycle.
constexpr int MAX_NAMED_DEPTH = 64;
// Named conditions now being evaluated on this thread; back to 0 once the outermost test has
// returned.
thread_local int s_namedDepth = 0;
}  // namespace

// The base is default-constructed, so kind, bracket flag and children have to be set by hand.
// Children are cloned, not shared, which gives the copy a subtree of its own.
CAllelePairListQueryNode::CAllelePairListQueryNode(const CAllelePairListQueryNode& other)
    : CBoolSearchNode(), pattern(other.pattern), conditionName(other.conditionName), isConstant(other.isConstant),
      constantValue(other.constantValue)
{
    m_kind = other.m_kind;
    m_bBracketed = other.m_bBracketed;
    if (other.m_pLeft)
        m_pLeft = new CAllelePairListQueryNode(*static_cast<const CAllelePairListQueryNode*>(other.m_pLeft));
    if (other.m_pRight)
        m_pRight = new CAllelePairListQueryNode(*static_cast<const CAllelePairListQueryNode*>(other.m_pRight));
}

CString CAllelePairListQueryNode::Parse(const CString& text, const CGenotypeConditionContext& context)
{
    isConstant = FALSE;
    conditionName.Empty();
    pattern.RemoveAll();
    // Constants are tried before names, so a named condition called "true" or "false" can't be
    // reached from an expression.
    if (text.CompareNoCase("true") == 0 || text.CompareNoCase("false") == 0) {
        isConstant = TRUE;
        constantValue = text.CompareNoCase("true") == 0;
        return CString();
    }
    const CAllelePairListQueryNode* named = nullptr;
    // The lookup only proves that the name exists. The name is stored rather than the tree, so the
    // node keeps no pointer into the section.
    if (context.section && context.section->FindNamedCondition(text, named)) {
        conditionName = text;
        return CString();
    }
    return pattern.Parse(text, *context.section, context.sex, context.parseFlags);
}

void CAllelePairListQueryNode::ParseOperand(CString& error, const CString& operand, void* context)
{
    error = Parse(operand, *static_cast<const CGenotypeConditionContext*>(context));
}

CString CAllelePairListQueryNode::GetText(void* context)
{
    if (isConstant)
        return constantValue ? "true" : "false";
    if (!conditionName.IsEmpty())
        return conditionName;
    return pattern.ToText(*static_cast<const CGenome*>(context), TextShowAbsent | TextUnknownAsQuery);
}

ULONGLONG CAllelePairListQueryNode::Matches(const void* subject, void* context)
{
    const auto& candidate = *static_cast<const CAllelePairList*>(subject);
    const auto& section = *static_cast<const CGenome*>(context);
    if (isConstant)
        return constantValue ? 1 : 0;
    if (!conditionName.IsEmpty()) {
        const CAllelePairListQueryNode* named = nullptr;
        // A name that can't be resolved, or that comes without a tree, counts as met.
        if (!section.FindNamedCondition(conditionName, named) || !named)
            return 1;
        // Two conditions that name each other would recurse without end; the 65th nested name
        // gives no match instead.
        if (s_namedDepth >= MAX_NAMED_DEPTH)
            return 0;
        ++s_namedDepth;
        const BOOL result = named->Test(candidate, section);
        --s_namedDepth;
        return result ? 1 : 0;
    }
    return pattern.Matches(candidate, MatchLeaf) ? 1 : 0;
}

BOOL CAllelePairListQueryNode::Test(const CAllelePairList& candidate, const CGenome& section) const
{
    // Evaluate does not change the tree; it is not declared const in the base.
    auto* self = const_cast<CAllelePairListQueryNode*>(this);
    return static_cast<DWORD>(self->Evaluate(&candidate, const_cast<CGenome*>(&section))) != 0;
}

CBoolSearchNode* NewAllelePairListQueryNode(void*)
{
    return new CAllelePairListQueryNode();
}

CString ParseGenotypeCondition(const CString& text, const CGenotypeConditionContext& context,
                               std::unique_ptr<CAllelePairListQueryNode>& root)
{
    root.reset();
    CString error;
    CBoolSearchNode* node = nullptr;
    ParseBoolExpression(error, text, node, const_cast<CGenotypeConditionContext*>(&context), NewAllelePairListQueryNode,
                        '(', ')');
    // Whatever tree the parser leaves goes to root, with an error too, so callers have to go by
    // the returned text.
    root.reset(static_cast<CAllelePairListQueryNode*>(node));
    return error;
}

std::unique_ptr<CAllelePairListQueryNode> CopyGenotypeCondition(const CAllelePairListQueryNode* node)
{
    if (!node)
        return nullptr;
    return std::make_unique<CAllelePairListQueryNode>(*node);
}
