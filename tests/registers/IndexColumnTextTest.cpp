/*
 * Checks the text a list column shows for a record and the label above it, using a parent and a
 * child that links to it by entry number.
 */
#include "database/RegDoc.h"
#include "database/RegIndexColItem.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

TEST(RegIndexColItem, CellTextsAndLabels)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CEnt* parent = reg->NewEnt();
    parent->SetTextOrNull(TK_NAME, "Able");
    const int able = parent->GetEntryNo();
    reg->AddNewEnt(parent);
    CEnt* child = reg->NewEnt();
    child->SetTextOrNull(TK_NAME, "Pup");
    child->SetRefOrNull(TK_PARENT, able);
    child->SetIntOrNull(TK_COUNT, 1234);
    const int pup = child->GetEntryNo();
    reg->AddNewEnt(child);

    EXPECT_EQ(CRegIndexColItem(TK_NAME).GetText(reg, pup), "Pup");
    EXPECT_EQ(CRegIndexColItem(TK_PARENT).GetText(reg, pup), "Able");  // the linked record's name
    EXPECT_EQ(CRegIndexColItem(TK_PARENT).GetText(reg, able), "");
    EXPECT_EQ(CRegIndexColItem(TK_COUNT).GetText(reg, pup), "1,234");
    EXPECT_EQ(CRegIndexColItem::Custom("Both", "<Name> of <FatherName>").GetText(reg, pup), "Pup of Able");

    // A field column without heading follows the field's short label, also after a rename.
    CRegIndexColItem date(TK_DATE);
    EXPECT_EQ(date.GetListLabel(reg), "Born");
    // The lines of this string are the field's labels, and the list takes the third, "B.". The
    // column made before the rename gives the new label, so it looks the label up at each call. A
    // heading of its own, such as "When", goes before it.
    reg->m_namedStrings.SetAt(GetFieldKey(TK_DATE), "Birth\nBirth Date\nB.\nBorn\n10");
    EXPECT_EQ(date.GetListLabel(reg), "B.");
    EXPECT_EQ(CRegIndexColItem(TK_DATE, "When").GetListLabel(reg), "When");
}
