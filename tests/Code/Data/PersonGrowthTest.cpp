#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <random>

#include "Code/Data/XC_DataPerson.h"
#include "tests/Code/Data/ReportLog.h"

namespace {

using Six = std::array<int32_t, PA_Count>;

class PersonGrowthTest : public ReportLogTest {
protected:
  void SetUp() override {
    ReportLogTest::SetUp();
    srand(1);  // draws 41, 18467, 6334, 26500, 19169, 15724, ...
  }
  static void Set(XC_DataPerson& Person, const Six& Attributes, const Six& GrowRates, int32_t nPowerPoint) {
    for (int32_t i = 0; i < PA_Count; ++i) {
      Person.Attribute(i) = Attributes[i];
      Person.GrowRate(i) = GrowRates[i];
    }
    Person.nPowerPoint = nPowerPoint;
  }
  static Six Attributes(XC_DataPerson& Person) {
    Six Values;
    for (int32_t i = 0; i < PA_Count; ++i) Values[i] = Person.Attribute(i);
    return Values;
  }
  static Six GrowRates(XC_DataPerson& Person) {
    Six Values;
    for (int32_t i = 0; i < PA_Count; ++i) Values[i] = Person.GrowRate(i);
    return Values;
  }
};

TEST_F(PersonGrowthTest, LevelUpGrantsPointsPerLevelGained) {
  XC_DataPerson Person;
  Person.nLevel = 5;
  Person.nPointPerLV = 3;
  Person.nPowerPoint = 1;
  EXPECT_EQ(S_OK, Person.LevelUp(8, 0));
  EXPECT_EQ(8, Person.nLevel);
  EXPECT_EQ(10, Person.nPowerPoint);
  EXPECT_EQ(S_OK, Person.LevelUp(5, 1));  // never down
  EXPECT_EQ(8, Person.nLevel);
  EXPECT_EQ(10, Person.nPowerPoint);
  EXPECT_EQ(Six({0, 0, 0, 0, 0, 0}), Attributes(Person));
  EXPECT_EQ(0, ReportCount());
}

TEST_F(PersonGrowthTest, LevelUpAtTheSameLevelSpendsWhatIsLeft) {
  XC_DataPerson Person;
  Person.nLevel = 4;
  Person.nPointPerLV = 2;
  Set(Person, {10, 10, 10, 10, 10, 10}, {1, 1, 1, 1, 1, 1}, 5);
  EXPECT_EQ(S_OK, Person.LevelUp(4, 1));
  EXPECT_EQ(0, Person.nPowerPoint);
  int32_t nSum = 0;
  for (int32_t nValue : Attributes(Person)) nSum += nValue;
  EXPECT_EQ(65, nSum);

  Person.nLuck = 7;
  EXPECT_EQ(S_OK, Person.LevelUp(9, 1));
  EXPECT_EQ(0, Person.nPowerPoint);
  nSum = 0;
  for (int32_t nValue : Attributes(Person)) nSum += nValue;
  EXPECT_EQ(75, nSum);
  EXPECT_EQ(7, Person.nLuck);
}

TEST_F(PersonGrowthTest, PointsBeyond32BitsAreReportedAndKeptAtTheLargestCount) {
  XC_DataPerson Person;
  Person.nLevel = -2000000000;
  Person.nPointPerLV = 1000;
  EXPECT_EQ(S_OK, Person.LevelUp(2000000000, 0));
  EXPECT_EQ(INT32_MAX, Person.nPowerPoint);
  EXPECT_EQ(2000000000, Person.nLevel);
  EXPECT_EQ(1, ReportCount());
}

// Each case starts from srand(1): draws 1 + 41 % total, 1 + 18467 % total, 1 + 6334 % total, ...
TEST_F(PersonGrowthTest, SpendingFollowsTheDrawsAndTheWeights) {
  const struct {
    const char* szCase;
    Six Attributes, GrowRates;
    int32_t nPowerPoint;
    Six ExpectedAttributes, ExpectedGrowRates;
    int32_t nExpectedPowerPoint, nReports;
  } Cases[] = {
      // Total 2: draws 2, 2, 1, 1, 2.
      {"first bound reaching the draw", {10, 10, 10, 10, 10, 10}, {1, 1, 0, 0, 0, 0}, 5,
       {12, 13, 10, 10, 10, 10}, {1, 1, 0, 0, 0, 0}, 0, 0},
      // Total 5, bounds 2 2 5 5 5 5: draws 2, 3, 5, 1; Vitality has no weight.
      {"weights between", {10, 10, 10, 10, 10, 10}, {2, 0, 3, 0, 0, 0}, 4,
       {12, 10, 12, 10, 10, 10}, {2, 0, 3, 0, 0, 0}, 0, 0},
      // Dexterity takes two points to 99; the third draw finds it full: its weight goes, the total
      // is 0, so the attributes become the weights (total 149): draw 128 lands on Agile, draw 98 on
      // the full Dexterity again; total 50: draw 25 lands on Agile.
      {"full attribute", {10, 10, 97, 10, 10, 10}, {0, 0, 5, 0, 0, 0}, 4,
       {10, 10, 99, 12, 10, 10}, {10, 10, 0, 10, 10, 10}, 0, 0},
      {"no points", {10, 10, 10, 10, 10, 10}, {1, 2, 3, 4, 5, 6}, 0,
       {10, 10, 10, 10, 10, 10}, {1, 2, 3, 4, 5, 6}, 0, 0},
      {"all full: points lost", {99, 99, 120, 99, 99, 99}, {1, 1, 1, 1, 1, 1}, 7,
       {99, 99, 120, 99, 99, 99}, {1, 1, 1, 1, 1, 1}, 0, 0},
      // Weights taken from the attributes fall on the full one alone: the points stay.
      {"only a full attribute weighs", {99, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 5,
       {99, 0, 0, 0, 0, 0}, {99, 0, 0, 0, 0, 0}, 5, 0},
      {"weight on a full attribute", {99, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}, 5,
       {99, 0, 0, 0, 0, 0}, {99, 0, 0, 0, 0, 0}, 5, 0},
      // Every draw lands on the full Strength and the attributes bring its weight back each time.
      {"negative attribute", {99, 5, -5, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 3,
       {99, 5, -5, 0, 0, 0}, {0, 5, -5, 0, 0, 0}, 3, 1},
  };
  for (const auto& Case : Cases) {
    srand(1);
    const int nReportsBefore = ReportCount();
    XC_DataPerson Person;
    Set(Person, Case.Attributes, Case.GrowRates, Case.nPowerPoint);
    EXPECT_EQ(S_OK, Person.AutoPowerUp()) << Case.szCase;
    EXPECT_EQ(Case.ExpectedAttributes, Attributes(Person)) << Case.szCase;
    EXPECT_EQ(Case.ExpectedGrowRates, GrowRates(Person)) << Case.szCase;
    EXPECT_EQ(Case.nExpectedPowerPoint, Person.nPowerPoint) << Case.szCase;
    EXPECT_EQ(Case.nReports, ReportCount() - nReportsBefore) << Case.szCase;
  }
}

TEST_F(PersonGrowthTest, AllZeroBecomesOnesWithOneReport) {
  XC_DataPerson Person;
  Set(Person, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 6);
  EXPECT_EQ(S_OK, Person.AutoPowerUp());
  EXPECT_EQ(Six({1, 1, 1, 1, 1, 1}), GrowRates(Person));
  int32_t nSum = 0;
  for (int32_t nValue : Attributes(Person)) {
    EXPECT_GE(nValue, 1);
    nSum += nValue;
  }
  EXPECT_EQ(12, nSum);
  EXPECT_EQ(1, ReportCount());
}

TEST_F(PersonGrowthTest, PointsNoAttributeCanTakeAreLost) {
  XC_DataPerson Person;
  // Total -5: draws from -5 to 1; only -5 reaches a bound (Spirit), the others lose their point
  // (reported once).
  Set(Person, {10, 10, 10, 10, 10, 10}, {-10, 0, 0, 0, 0, 5}, 40);
  EXPECT_EQ(S_OK, Person.AutoPowerUp());
  EXPECT_EQ(0, Person.nPowerPoint);
  const int32_t nPlaced = Person.nSpirit - 10;
  EXPECT_LT(nPlaced, 20);
  EXPECT_EQ(Six({10, 10, 10, 10, 10, 10 + nPlaced}), Attributes(Person));
  EXPECT_EQ(1, ReportCount());
}

// Any record: the spending ends and never raises an attribute past 99.  With weights and
// attributes that are not negative it reports nothing (but the all-zero case) and leaves points
// only when no attribute that can grow has a weight.
TEST_F(PersonGrowthTest, SpendingAlwaysEnds) {
  std::mt19937 Random(7);
  const auto Pick = [&Random](int32_t nLow, int32_t nHigh) {
    return std::uniform_int_distribution<int32_t>(nLow, nHigh)(Random);
  };
  for (const bool bNegative : {false, true}) {
    for (int nCase = 0; nCase < (bNegative ? 300 : 1500); ++nCase) {
      Six Before, Weights;
      for (int32_t i = 0; i < PA_Count; ++i) {
        Before[i] = Pick(bNegative ? -20 : 0, 120);
        Weights[i] = Pick(0, 4) == 0 ? 0 : Pick(bNegative ? -6 : 0, 12);
      }
      XC_DataPerson Person;
      Set(Person, Before, Weights, Pick(0, bNegative ? 40 : 400));
      const int nReportsBefore = bNegative ? 0 : ReportCount();
      ASSERT_EQ(S_OK, Person.AutoPowerUp());
      for (int32_t i = 0; i < PA_Count; ++i) {
        if (Before[i] < 99) {
          ASSERT_LE(Person.Attribute(i), 99) << nCase;
        }
      }
      if (bNegative) continue;
      ASSERT_LE(ReportCount() - nReportsBefore, 1) << nCase;
      for (int32_t i = 0; i < PA_Count && Person.nPowerPoint != 0; ++i)
        ASSERT_FALSE(Person.Attribute(i) < 99 && Person.GrowRate(i) > 0) << nCase;
    }
  }
}

}  // namespace
