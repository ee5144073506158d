// Boolean search expressions such as "a and not (b or c)": a tree of nodes whose leaves the
// caller's own node class parses and tests.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

class CBoolSearchNode : public CObject {
public:
    enum EKind { leaf = 0, opNot = 1, opOr = 2, opAnd = 3 };

    CBoolSearchNode() = default;
    ~CBoolSearchNode() override;
    CBoolSearchNode(const CBoolSearchNode&) = delete;
    CBoolSearchNode& operator=(const CBoolSearchNode&) = delete;

    // Fills a leaf from its operand text; error stays empty on success.
    virtual void ParseOperand(CString& error, const CString& operand, void* context) = 0;
    virtual CString GetText(void* context) = 0;
    // Low 32 bits: the truth value; high 32 bits: a second value passed on by the operators.
    virtual ULONGLONG Matches(const void* subject, void* context) = 0;

    ULONGLONG Evaluate(const void* subject, void* context);

    int m_kind = leaf;
    CBoolSearchNode* m_pLeft = nullptr;   // owned
    CBoolSearchNode* m_pRight = nullptr;  // owned
    BOOL m_bBracketed = FALSE;
};

// Makes a new node of the caller's class.
using BoolSearchNodeFactory = CBoolSearchNode* (*)(void* context);

// root is null and error holds the message when the text does not parse; an empty
// expression gives no tree and no error. Returns whether error is empty.
BOOL ParseBoolExpression(CString& error, const CString& expression, CBoolSearchNode*& root, void* context,
                         BoolSearchNodeFactory factory, char open = '(', char close = ')');

// The recursive step on a list of tokens.
BOOL ParseBoolExpressionPart(CString& error, const std::vector<CString>& tokens, CBoolSearchNode*& root, void* context,
                             BoolSearchNodeFactory factory, char open, char close);
