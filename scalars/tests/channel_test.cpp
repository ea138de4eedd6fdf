/*
 * Tests the unbounded channel. It checks that values sent from another thread arrive in order, and
 * that receiving tells an empty queue, a timeout and disconnection apart. It also checks that
 * sending fails once the receiver is gone.
 */
#include "scalars/channel.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
namespace channel = scalars::channel;

TEST(Channel, DeliversInOrderAndReportsDisconnection) {
  auto [tx, rx] = channel::unbounded<int>();
  EXPECT_EQ(rx.try_recv().error(), channel::RecvError::Empty);
  EXPECT_EQ(rx.recv_timeout(1ms).error(), channel::RecvError::Timeout);
  {
    // A copy of the sender keeps the channel connected. It is moved into the worker, so it is
    // destroyed when the thread ends.
    auto second = tx;
    std::thread worker([sender = std::move(second)] {
      for (int i = 0; i < 100; ++i) sender.send(i);
    });
    worker.join();
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rx.recv(), i);
  { auto gone = std::move(tx); }
  EXPECT_EQ(rx.recv(), std::nullopt);
  EXPECT_EQ(rx.try_recv().error(), channel::RecvError::Disconnected);
  EXPECT_EQ(rx.recv_timeout(1ms).error(), channel::RecvError::Disconnected);
}

TEST(Channel, SendFailsOnceTheReceiverIsGone) {
  auto [tx, rx] = channel::unbounded<int>();
  EXPECT_TRUE(tx.send(1));
  { auto gone = std::move(rx); }
  EXPECT_FALSE(tx.send(2));
}
