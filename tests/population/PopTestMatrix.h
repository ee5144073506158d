// A relationship matrix for tests of the matrix gizmos and windows.
#pragma once

#include "population/PopMatrixReport.h"

#include "tests/population/PopTestRecords.h"

#include <initializer_list>
#include <vector>

// Sets `matrix` up over the animals of these entries, its cells empty; false where the cells
// cannot be had.
inline bool SetUpRelationshipMatrix(CPopReport_RelationshipMatrix& matrix, CTestRecords& records,
                                    std::initializer_list<int> entries)
{
    matrix.m_pPop = records.pop.get();
    std::vector<int> animals;
    for (int entry : entries)
        animals.push_back(records.pop->FindAnimal(entry));
    matrix.m_axis.SetIdentifiers(animals);
    matrix.m_axis.SortIdentifierPairs();
    return matrix.m_cells.Allocate(int(animals.size()));
}
