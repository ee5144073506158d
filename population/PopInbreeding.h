// Inbreeding F and ancestral inbreeding Fa of every individual of an analysis pedigree.
// Pure computations over arrays; progress and cancellation go through the handler.
#pragma once

#include "platform/base/String.h"

#include "population/PopPedigree.h"

class CPopResponsivenessHandler;

// Writes F[1..N] (and F[0] = -1) for the pedigree of N individuals (pairs 0..N, every known
// parent numbered below its offspring). Empty text on success; otherwise the error or the
// cancellation text, with F partly written.
CString ComputeInbreeding(CPopResponsivenessHandler& handler, const CPopParentPair* pPairs, int N, double* F);

// Writes Fa[1..N] from F[1..N] of the same pedigree.
CString ComputeAncestralInbreeding(CPopResponsivenessHandler& handler, const CPopParentPair* pPairs, int N,
                                   const double* F, double* Fa);
