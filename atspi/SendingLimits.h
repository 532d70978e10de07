#pragma once

// What may wait unsent for a bus that is slow to read, and what becomes of a message that would
// pass that: a bus is given up only when it takes nothing for a while, never for one large reply.
namespace velkor::atspi
{

// Many times what a burst of changes sends.
inline constexpr long maxUnsent = 256 * 1024;

// Kept beyond it for the short refusals that tell callers to ask again, and the most one takes.
inline constexpr long refusalRoom = 32 * 1024;
inline constexpr long longestRefusal = 512;

enum class Sending
{
    send,
    refuse, // a reply: a short error goes instead
    drop // an event, or a reply when even its refusal finds no room
};

// For a message of this many bytes, with this many already waiting.
Sending howToSend (long size, long waiting, bool isReply);

} // namespace velkor::atspi
