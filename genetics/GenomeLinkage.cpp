// Linkage chains and their recombination patterns. Chain 0 holds the genes on the shared sex
// chromosome, chain 1 those on the unshared one, chains 2 and on the autosomal chains.
#include "genetics/Genome.h"

#include <algorithm>

// Turns the one-way links between genes into ordered chains and lists, with a probability for
// each, the ways a chain can recombine. BuildChromosomePatterns drives it: a start gene is found,
// its links are followed to the end, and the resulting order is expanded into patterns. The used
// flags are shared by search and walk, so a gene enters at most one chain. Polygenic genes stay
// out, and a set of links that forms no simple chain ends in an error text.
int CGenome::FindLinkageChainStart(const std::vector<BOOL>& used, int sexLinkage) const
{
    const int count = GetGeneCount();
    for (int g = 1; g <= count; ++g) {
        const CGene& gene = *m_genes[static_cast<size_t>(g)];
        if (used[static_cast<size_t>(g)] || gene.isPolygenic || gene.sexLinkage != sexLinkage)
            continue;
        // Only links from unused genes count. With 1->2->3, gene 1 is the start; in a cycle
        // 1->2->1 neither gene qualifies and 0 comes back.
        bool linkedTo = false;
        for (int j = 1; j <= count && !linkedTo; ++j) {
            const CGene& other = *m_genes[static_cast<size_t>(j)];
            linkedTo = j != g && !used[static_cast<size_t>(j)] && !other.isPolygenic && other.linkedGene == g;
        }
        if (!linkedTo)
            return g;
    }
    return 0;
}

BOOL CGenome::AppendLinkageChain(int g, std::vector<int>& order, std::vector<double>& p0, std::vector<double>& p1,
                                 std::vector<BOOL>& used) const
{
    // Separate chains of one sex chromosome share a single order. The joint between them gets
    // crossover 0, which keeps p0 and p1 one shorter than order.
    if (!order.empty()) {
        p0.push_back(0);
        p1.push_back(0);
    }
    for (;;) {
        // Reaching a used gene means that two genes link to the same one, or that a gene links to
        // itself.
        if (g <= 0 || g > GetGeneCount() || used[static_cast<size_t>(g)])
            return FALSE;
        used[static_cast<size_t>(g)] = TRUE;
        order.push_back(g);
        const CGene& gene = *m_genes[static_cast<size_t>(g)];
        if (!gene.linkedGene)
            return TRUE;
        p0.push_back(gene.crossover[0]);
        p1.push_back(gene.crossover[1]);
        g = gene.linkedGene;
    }
}

BOOL CGenome::BuildLinkageChain(int sexLinkage, std::vector<int>& order, std::vector<double>& p0,
                                std::vector<double>& p1) const
{
    std::vector<BOOL> used(m_genes.size(), FALSE);
    for (;;) {
        const int start = FindLinkageChainStart(used, sexLinkage);
        if (!start)
            break;
        if (!AppendLinkageChain(start, order, p0, p1, used))
            return FALSE;
    }
    // Genes of this chromosome left unused link to each other in a cycle: refused.
    for (int g = 1; g <= GetGeneCount(); ++g) {
        const CGene& gene = *m_genes[static_cast<size_t>(g)];
        if (!gene.isPolygenic && gene.sexLinkage == sexLinkage && !used[static_cast<size_t>(g)])
            return FALSE;
    }
    return TRUE;
}

void CGenome::AddChromosomePermutations(const std::vector<int>& order, int linkCount, const std::vector<double>& p0,
                                        const std::vector<double>& p1)
{
    for (int s = 0; s < 2; ++s) {
        const std::vector<double>& p = s == 0 ? p0 : p1;
        std::vector<CChromoPerm> chain(1);
        chain[0].genes = order;
        chain[0].probability = 1.0;
        for (int j = 0; j < linkCount; ++j) {
            // Each link doubles the list. Genes 1,2,3 with crossovers 0.1 and 0.2 give {1,2,3}
            // 0.72, {1,-2,-3} 0.08, {1,2,-3} 0.18 and {1,-2,3} 0.02. A negative number marks a
            // gene taken from the other strand, so a second crossover restores the sign.
            const double x = std::clamp(p[static_cast<size_t>(j)], 0.0, 1.0);
            const size_t before = chain.size();
            for (size_t k = 0; k < before; ++k) {
                CChromoPerm copy = chain[k];
                chain[k].probability *= 1 - x;
                copy.probability *= x;
                for (size_t i = static_cast<size_t>(j) + 1; i < copy.genes.size(); ++i)
                    copy.genes[i] = -copy.genes[i];
                chain.push_back(std::move(copy));
            }
        }
        m_chromosomePatterns[s].push_back(std::move(chain));
    }
}

CString CGenome::BuildChromosomePatterns()
{
    m_chromosomePatterns[0].clear();
    m_chromosomePatterns[1].clear();
    std::vector<int> order;
    std::vector<double> p0, p1;
    // Both sex chromosomes add a chain even when they hold no genes, one empty pattern of
    // probability 1, so that autosomal chains start at index 2.
    if (!BuildLinkageChain(1, order, p0, p1))
        return "error in shared sex gene linkage";
    AddChromosomePermutations(order, std::max(0, static_cast<int>(order.size()) - 1), p0, p1);
    order.clear();
    p0.clear();
    p1.clear();
    if (!BuildLinkageChain(2, order, p0, p1))
        return "error in unshared sex gene linkage(2)";
    AddChromosomePermutations(order, std::max(0, static_cast<int>(order.size()) - 1), p0, p1);

    const int count = GetGeneCount();
    std::vector<BOOL> used(m_genes.size(), FALSE);
    int marked = 0;
    for (int g = 1; g <= count; ++g) {
        const CGene& gene = *m_genes[static_cast<size_t>(g)];
        if (gene.isPolygenic || gene.sexLinkage != 0) {
            used[static_cast<size_t>(g)] = TRUE;
            ++marked;
        }
    }
    // Each pass marks at least one gene or fails, so the loop ends.
    while (marked < count) {
        const int start = FindLinkageChainStart(used, 0);
        order.clear();
        p0.clear();
        p1.clear();
        if (!start || !AppendLinkageChain(start, order, p0, p1, used))
            return "gene linkage error";
        marked += static_cast<int>(order.size());
        AddChromosomePermutations(order, static_cast<int>(order.size()) - 1, p0, p1);
    }
    m_chainCount = static_cast<int>(m_chromosomePatterns[0].size());
    return CString();
}
