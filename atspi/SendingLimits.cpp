/*
 * Chooses what becomes of a message from byte counts alone, keeping no state between calls.
 */
#include "SendingLimits.h"

namespace velkor::atspi
{

Sending howToSend (long size, long waiting, bool isReply)
{
    if (waiting + size <= maxUnsent)
        return Sending::send;

    // A refusal is counted at its longest: with 262000 bytes waiting, a 1000-byte reply passes
    // 262144, but 262512 is within 294912, so it is refused.
    if (isReply && waiting + longestRefusal <= maxUnsent + refusalRoom)
        return Sending::refuse;

    return Sending::drop;
}

} // namespace velkor::atspi
