// Conditions on genotypes: boolean expressions whose leaves are a genotype, a named
// condition (a "means" rule) or the constants true and false.
#pragma once

#include "foundation/SearchExprParser.h"

#include "genetics/AllelePairList.h"

#include <memory>

class CGenome;

// What a leaf is parsed against.
struct CGenotypeConditionContext {
    const CGenome* section = nullptr;
    int sex = SEX_UNKNOWN;
    UINT parseFlags = 0;
};

class CAllelePairListQueryNode : public CBoolSearchNode {
public:
    CAllelePairListQueryNode() = default;
    // Copies the node and, recursively, both children.
    CAllelePairListQueryNode(const CAllelePairListQueryNode& other);

    // context: a CGenotypeConditionContext.
    void ParseOperand(CString& error, const CString& operand, void* context) override;
    // context: the section (CGenome).
    CString GetText(void* context) override;
    ULONGLONG Matches(const void* subject, void* context) override;

    CString Parse(const CString& text, const CGenotypeConditionContext& context);
    // Whether the condition holds for the candidate genotype (the whole tree).
    BOOL Test(const CAllelePairList& candidate, const CGenome& section) const;

    CAllelePairList pattern;
    CString conditionName;
    BOOL isConstant = FALSE;
    BOOL constantValue = FALSE;
};

CBoolSearchNode* NewAllelePairListQueryNode(void* context);

// Parses a condition expression; the error text, empty on success (an empty expression gives
// no tree and no error).
CString ParseGenotypeCondition(const CString& text, const CGenotypeConditionContext& context,
                               std::unique_ptr<CAllelePairListQueryNode>& root);
std::unique_ptr<CAllelePairListQueryNode> CopyGenotypeCondition(const CAllelePairListQueryNode* node);
