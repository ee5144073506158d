// How the result lists order individuals: the comparisons over the population that every sort
// state falls back on. Each returns < 0 when individual a comes first. Individuals come before
// mating proxies and those before trial mating proxies; no individual (0) comes last.
#pragma once

class CPop;

int ComparePopIndividuals(const CPop& pop, int a, int b);
// The one with more offspring first; two proxies are equal.
int ComparePopOffspringCounts(const CPop& pop, int a, int b);
// The texts of extra field i; 0 for a field the population lacks and for two proxies.
int ComparePopExtraFieldTexts(const CPop& pop, int a, int b, int i);
// Earlier birth first, no date last; 0 when a is a trial mating proxy.
int ComparePopBirthKeys(const CPop& pop, int a, int b);
// Earlier death first, no date last; males before females. Two proxies are equal.
int ComparePopDeathKeys(const CPop& pop, int a, int b);
int ComparePopSexes(const CPop& pop, int a, int b);
