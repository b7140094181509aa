#pragma once
// The storage of message objects made on the heap: sub-messages, oneof message members and messages made with new.
// Each thread keeps the blocks of the messages it frees, by size, up to a few kilobytes of each size, and hands them
// to the next messages of that size it makes: decoding a message makes a handful of sub-messages and freeing it
// frees them all at once, more of one size than the C library's own per-thread cache keeps, and the rest went the
// long way through its bins (a third of decoding the fixtures went on malloc and free). A block freed on another
// thread than the one that made it is kept there; every block is a block of the C library's, so any thread may give
// it back. A thread's kept blocks are freed when it ends.

#include <cstddef>

namespace Ruvadi::Protocol::Detail
{

// A block of at least size bytes, aligned for any message.
[[nodiscard]] void* AllocateMessage(std::size_t size);
// Takes back a block from AllocateMessage(size), with the same size.
void FreeMessage(void* block, std::size_t size) noexcept;

// How many blocks of the size that a message of size bytes takes this thread keeps now: for the tests.
[[nodiscard]] std::size_t KeptMessageBlocks(std::size_t size) noexcept;

} // namespace Ruvadi::Protocol::Detail
