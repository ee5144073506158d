// Every record kind starts its registers with a "Sample" columns layout (kept) and a
// "CustomSample" text expansion, both naming only field codes the kind knows.
#include "database/EntConfig.h"

#include "breeding/document/PvDocKinds.h"
#include "exchange/layouts/TextLayouts.h"
#include "forms/output/AdornedOutputField.h"
#include "records/RecordKind.h"

#include <gtest/gtest.h>

namespace {

// The field codes of a text expansion: the names inside "<...>", up to a ',' of options.
CStringArray CodesOf(const CString& text)
{
    CStringArray codes;
    for (int at = text.Find('<'); at >= 0; at = text.Find('<', at + 1)) {
        const int end = text.Find('>', at);
        if (end < 0)
            break;
        CString code = text.Mid(at + 1, end - at - 1);
        if (code.Find(',') >= 0)
            code = code.Left(code.Find(','));
        codes.Add(code);
    }
    return codes;
}

// A code of the kind's own, or one reached through a linked record ("BreederFullName",
// "Contact").
bool IsFieldCode(const CEntConfig& config, const CString& code)
{
    CString label;
    if (config.LookupToken(code, label))
        return true;
    for (INT_PTR i = 0; i < config.m_linkKeys.GetSize(); ++i) {
        const CString& key = config.m_linkKeys[i];
        if (!key.IsEmpty() && code.Left(key.GetLength()).CompareNoCase(key) == 0)
            return true;
    }
    return false;
}

TEST(KindExportLayoutsTest, EveryKindsDefaultsNameItsOwnFieldCodes)
{
    for (int r = 0; r < PVDOC_REG_COUNT; ++r) {
        const CEntConfig& config = GetPvDocRecordKind(r).pfnConfig();
        SCOPED_TRACE(config.m_strKindKey.GetString());
        ASSERT_GE(config.m_defaultExportLayouts.size(), 2u);
        const auto& sample = config.m_defaultExportLayouts[0];
        const auto& custom = config.m_defaultExportLayouts[1];
        EXPECT_EQ(sample.m_strName, "Sample");
        EXPECT_TRUE(sample.m_bEditable);
        EXPECT_FALSE(sample.m_bDeletable);
        EXPECT_EQ(custom.m_strName, "CustomSample");
        EXPECT_TRUE(custom.m_bDeletable);

        CExportTextFileLayout columns;
        ASSERT_TRUE(columns.LoadFromString(sample.m_strDefinition));
        EXPECT_FALSE(columns.m_bUseTextExpansion);
        ASSERT_GT(columns.m_outputFields.GetSize(), 0);
        CStringArray codes;
        for (INT_PTR i = 0; i < columns.m_outputFields.GetSize(); ++i) {
            CAdornedOutputField column;
            ASSERT_TRUE(column.LoadFromString(columns.m_outputFields[i]));
            codes.Add(column.m_strName);
        }
        CExportTextFileLayout expansion;
        ASSERT_TRUE(expansion.LoadFromString(custom.m_strDefinition));
        EXPECT_TRUE(expansion.m_bUseTextExpansion);
        codes.Append(CodesOf(expansion.m_strTextExpansion));
        for (INT_PTR i = 0; i < codes.GetSize(); ++i)
            EXPECT_TRUE(IsFieldCode(config, codes[i])) << codes[i].GetString();
    }
}

}  // namespace
