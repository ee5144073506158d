#pragma once
// What each record kind registers with the window share (its dialog, its commands), found by the
// kind's schema.

#include <map>
#include <utility>

class CEntConfig;

template <class TFactory> class CPerKindRegistry {
public:
    // An empty factory takes the kind's entry out.
    void Set(const CEntConfig* pConfig, TFactory factory)
    {
        if (factory)
            m_factories[pConfig] = std::move(factory);
        else
            m_factories.erase(pConfig);
    }
    // The kind's factory, or null when it registered none.
    const TFactory* Find(const CEntConfig* pConfig) const
    {
        auto it = m_factories.find(pConfig);
        return it == m_factories.end() ? nullptr : &it->second;
    }

private:
    std::map<const CEntConfig*, TFactory> m_factories;
};
