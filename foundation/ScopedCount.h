// A counter raised for the life of a scope and lowered again at every exit from it, an
// exception included (a refused dialog exchange throws): windows count their exchanges so that
// their change reactions stay quiet meanwhile.
#pragma once

class CScopedCount {
public:
    explicit CScopedCount(int& counter) : m_counter(counter) { ++m_counter; }
    ~CScopedCount() { --m_counter; }
    CScopedCount(const CScopedCount&) = delete;
    CScopedCount& operator=(const CScopedCount&) = delete;

private:
    int& m_counter;
};
