#include "ui/DeferredMessages.h"

namespace {

DeferredMessageQueueFn g_queue = nullptr;
void* g_pOwner = nullptr;

}  // namespace

DeferredMessageQueueFn SetDeferredMessageQueue(DeferredMessageQueueFn fn, void* pOwner)
{
    const DeferredMessageQueueFn previous = g_queue;
    g_queue = fn;
    g_pOwner = pOwner;
    return previous;
}

void RemoveDeferredMessageQueue(void* pOwner)
{
    if (g_pOwner == pOwner)
        SetDeferredMessageQueue(nullptr, nullptr);
}

void QueueDeferredMessage(LPCTSTR key, LPCTSTR text)
{
    if (g_queue && text && *text)
        g_queue(g_pOwner, key, text);
}
