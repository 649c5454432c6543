#include <gtest/gtest.h>

#include "services/Database.h"
#include "services/Statement.h"
#include "services/Transaction.h"

namespace {

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db.open(":memory:", Database::Mode::ReadWriteCreate));
    ASSERT_TRUE(db.execute("CREATE TABLE t(v INTEGER UNIQUE); INSERT INTO t VALUES (1)"));
  }

  bool insert(int v) { return Statement(db, "INSERT INTO t VALUES (?)").bind(1, v).run(); }

  int rows() {
    Statement count(db, "SELECT count(*) FROM t");
    return count.step() == Statement::Step::Row ? static_cast<int>(count.columnInt64(0)) : -1;
  }

  Database db;
};

TEST_F(TransactionTest, CommittedWritesStay) {
  Transaction tx(db);
  ASSERT_TRUE(tx.active());
  ASSERT_TRUE(insert(2));
  EXPECT_TRUE(tx.commit());
  EXPECT_FALSE(tx.active());
  EXPECT_EQ(rows(), 2);
}

// The shape of a replace: delete the old row, then a refused insert. Leaving
// the scope without commit must bring the old row back.
TEST_F(TransactionTest, AnUncommittedScopeLeavesTheRowsAsTheyWere) {
  {
    Transaction tx(db);
    ASSERT_TRUE(db.execute("DELETE FROM t"));
    ASSERT_TRUE(insert(5));
    ASSERT_FALSE(insert(5));
  }
  Statement read(db, "SELECT v FROM t");
  ASSERT_EQ(read.step(), Statement::Step::Row);
  EXPECT_EQ(read.columnInt64(0), 1);
  EXPECT_EQ(read.step(), Statement::Step::Done);
}

TEST_F(TransactionTest, AnExplicitRollbackEndsItOnce) {
  Transaction tx(db);
  ASSERT_TRUE(insert(2));
  tx.rollback();
  EXPECT_FALSE(tx.active());
  EXPECT_FALSE(tx.commit());
  EXPECT_EQ(rows(), 1);
}

// A second transaction inside the first is refused rather than silently
// writing outside one; the outer one still decides.
TEST_F(TransactionTest, ANestedTransactionIsRefused) {
  Transaction outer(db);
  ASSERT_TRUE(insert(2));
  {
    Transaction inner(db);
    EXPECT_FALSE(inner.active());
    EXPECT_FALSE(inner.commit());
  }
  EXPECT_TRUE(outer.active());
  EXPECT_TRUE(outer.commit());
  EXPECT_EQ(rows(), 2);
}

TEST(TransactionClosedTest, AClosedDatabaseNeverBegins) {
  Database closed;
  Transaction tx(closed);
  EXPECT_FALSE(tx.active());
  EXPECT_FALSE(tx.commit());
}

}  // namespace
