// What waits for a bus that is slow to read is bounded, and no one large reply passes the bound.
#include "SendingLimits.h"

#include <gtest/gtest.h>

// The bound is inclusive: 1000 on top of maxUnsent - 1000 waiting is sent, 1001 is not. Past it
// the kind of message decides: a reply turns into a refusal, an event is dropped without one.
TEST (SendingLimits, WhatWouldPassTheBoundIsRefusedOrNotSent)
{
    using namespace velkor::atspi;
    const struct
    {
        const char* what;
        // A refusal needs room too. With maxUnsent + refusalRoom - longestRefusal waiting, the
        // longest one ends exactly at the outer limit; with one more waiting it would not fit, so
        // even a reply is dropped.
        long size, waiting;
        bool isReply;
        Sending outcome;
    } cases[] {
        { "a reply, nothing waiting", 200, 0, true, Sending::send },
        { "an event, nothing waiting", 200, 0, false, Sending::send },
        { "a reply that just fits", 1000, maxUnsent - 1000, true, Sending::send },
        { "a reply as large as the bound", maxUnsent, 0, true, Sending::send },
        { "a reply larger than the bound alone", maxUnsent + 1, 0, true, Sending::refuse },
        { "a 1 MiB reply to a bus that reads", 1024 * 1024, 0, true, Sending::refuse },
        { "a reply a byte too many", 1001, maxUnsent - 1000, true, Sending::refuse },
        { "an event a byte too many", 1001, maxUnsent - 1000, false, Sending::drop },
        { "a 1 MiB event", 1024 * 1024, 0, false, Sending::drop },
        { "a reply, the refusals' room nearly full", 200, maxUnsent + refusalRoom - longestRefusal, true,
          Sending::refuse },
        { "a reply, the refusals' room full", 200, maxUnsent + refusalRoom - longestRefusal + 1, true, Sending::drop },
    };

    for (const auto& c : cases)
        EXPECT_EQ (howToSend (c.size, c.waiting, c.isReply), c.outcome) << c.what;
}
