// Messages that wait until the command being run is over, then show one after the other in
// information boxes, each under its message-prompt key (so the user may turn it off). The main
// window shows them; the parts of the program below it queue them here.
#pragma once

#include "platform/base/Types.h"

using DeferredMessageQueueFn = void (*)(void* pOwner, LPCTSTR key, LPCTSTR text);

// Installs the queue (the main window while it exists; null: none). Returns the one before.
DeferredMessageQueueFn SetDeferredMessageQueue(DeferredMessageQueueFn fn, void* pOwner);
// Removes the queue when the owner installed it.
void RemoveDeferredMessageQueue(void* pOwner);
// Queues the text under the key; nothing when no queue is installed or the text is empty.
void QueueDeferredMessage(LPCTSTR key, LPCTSTR text);
