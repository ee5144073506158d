// A register of the tests' own kind in a document, with records added by name and parent link:
// the start of the tests that need a few linked records.
#pragma once

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

struct TestKindRegFixture : ::testing::Test {
    CRegDoc doc;
    CReg* reg = new CReg;  // the document takes it in SetUp

    void SetUp() override { reg->Init(&doc, &GetTestKindConfig()); }

    // A new record with the name and a link to the parent (ENTRY_NONE: none); its entry number.
    int Add(const char* name, int parent)
    {
        CEnt* e = reg->NewEnt();
        e->SetTextOrNull(TK_NAME, name);
        e->SetRefOrNull(TK_PARENT, parent);
        const int n = e->GetEntryNo();
        reg->AddNewEnt(e);
        return n;
    }
};
