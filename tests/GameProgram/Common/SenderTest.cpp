/*
 * Tests XC_Sender, which keeps registrations of an addressee together with two words. On
 * SendCallBackMsg it calls each registration's OnCallBackMsg with those words followed by the two
 * send arguments, and returns how many registrations it visited. Links are kept on both sides: the
 * addressee counts its registrations, and destroying or removing either side unlinks the other,
 * even during a send. Receiver records each call into a shared vector, so that order and arguments
 * can be compared. The last test covers XC_PtrArrayList, a growable list of pointers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameProgram/Common/XC_Addressee.h"
#include "GameProgram/Common/XC_Sender.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using testing::HasSubstr;

namespace {

// One recorded call: which receiver, its registered words and the send arguments. The defaulted ==
// lets whole vectors be compared.
struct Call {
  int nWho;
  DWORD dwWord1, dwWord2, dwArg1, dwArg2;
  bool operator==(const Call&) const = default;
};

class Receiver : public XC_Addressee {
public:
  Receiver(int nWho, std::vector<Call>* pCalls) : m_nWho(nWho), m_pCalls(pCalls) {}
  HRESULT OnCallBackMsg(DWORD dwWord1, DWORD dwWord2, DWORD dwArg1, DWORD dwArg2) override {
    m_pCalls->push_back({m_nWho, dwWord1, dwWord2, dwArg1, dwArg2});
    return S_OK;
  }

private:
  int m_nWho;
  // Not owned here, so the vector must outlive the receiver.
  std::vector<Call>* m_pCalls;
};

}  // namespace

TEST(Sender, AddresseesGetTheirOwnWordsInRegistrationOrder) {
  std::vector<Call> calls;
  XC_Sender sender;
  Receiver a(1, &calls);
  Receiver b(2, &calls);
  EXPECT_EQ(sender.AddAddressee(&a, 10, 11), S_OK);
  EXPECT_EQ(sender.AddAddressee(&b, 20, 21), S_OK);
  // The same addressee may be registered more than once; each registration is called and counted,
  // so a ends with a sender count of 2.
  EXPECT_EQ(sender.AddAddressee(&a, 30, 31), S_OK);
  EXPECT_EQ(sender.SendCallBackMsg(7, 8), 3u);
  const std::vector<Call> expected = {{1, 10, 11, 7, 8}, {2, 20, 21, 7, 8}, {1, 30, 31, 7, 8}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(a.GetSenderCount(), 2u);
}

TEST(Sender, EitherSideMayGoFirst) {
  std::vector<Call> calls;
  {
    XC_Sender sender;
    auto pGone = std::make_unique<Receiver>(1, &calls);
    Receiver kept(2, &calls);
    sender.AddAddressee(pGone.get(), 1, 1);
    sender.AddAddressee(&kept, 2, 2);
    sender.AddAddressee(pGone.get(), 3, 3);
    // Destroying the addressee drops both of its registrations with the sender, leaving only
    // kept's.
    pGone.reset();
    EXPECT_EQ(sender.GetAddresseeCount(), 1u);
    EXPECT_EQ(sender.SendCallBackMsg(0, 0), 1u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].nWho, 2);
  }
  Receiver addressee(3, &calls);
  {
    XC_Sender first;
    XC_Sender second;
    first.AddAddressee(&addressee, 0, 0);
    second.AddAddressee(&addressee, 0, 0);
    first.AddAddressee(&addressee, 0, 0);
  }
  // The three registrations were spread over two senders, and both senders are gone, so the count
  // is back to 0.
  EXPECT_EQ(addressee.GetSenderCount(), 0u);
}

// Removing an addressee unlinks both sides, whichever is destroyed afterwards.
TEST(Sender, RemovingAnAddresseeUnlinksBothSides) {
  std::vector<Call> calls;
  for (const bool bSenderFirst : {true, false}) {
    auto pSender = std::make_unique<XC_Sender>();
    auto pAddressee = std::make_unique<Receiver>(1, &calls);
    Receiver other(2, &calls);
    pSender->AddAddressee(pAddressee.get(), 0, 0);
    pSender->AddAddressee(&other, 0, 0);
    pSender->AddAddressee(pAddressee.get(), 0, 0);
    // Removal takes out every registration of that addressee, here two, and leaves other's.
    EXPECT_EQ(pSender->RemoveAddressee(pAddressee.get()), S_OK);
    EXPECT_EQ(pAddressee->GetSenderCount(), 0u);
    EXPECT_EQ(other.GetSenderCount(), 1u);
    EXPECT_EQ(pSender->GetAddresseeCount(), 1u);
    if (bSenderFirst) {
      pSender.reset();
      pAddressee.reset();
    } else {
      pAddressee.reset();
      // The removed addressee no longer exists; the send still reaches the remaining one.
      EXPECT_EQ(pSender->SendCallBackMsg(0, 0), 1u);
    }
  }
}

TEST(Sender, DerivedSendersMayFilterTheCall) {
  class EvenOnly : public XC_Sender {
  public:
    HRESULT CallAddressee(XC_Addressee* pAddressee, DWORD dwWord1, DWORD dwWord2, DWORD dwArg1,
                          DWORD dwArg2) override {
      // Odd first words skip the base call but still return S_OK. With words 0 to 3, only 0 and 2
      // reach the receiver, while the send still counts 4.
      return (dwWord1 % 2) ? S_OK : XC_Sender::CallAddressee(pAddressee, dwWord1, dwWord2, dwArg1, dwArg2);
    }
  };
  std::vector<Call> calls;
  EvenOnly sender;
  Receiver r(1, &calls);
  for (DWORD dw = 0; dw < 4; ++dw) sender.AddAddressee(&r, dw, 0);
  EXPECT_EQ(sender.SendCallBackMsg(0, 0), 4u);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(Sender, AReceiverThatLeavesDuringTheSendIsSafe) {
  class Leaver : public XC_Addressee {
  public:
    HRESULT OnCallBackMsg(DWORD, DWORD, DWORD, DWORD) override {
      // The addressee removes itself from inside the callback, so the sender's list changes while
      // it is being walked.
      pSender->RemoveAddressee(this);
      return S_OK;
    }
    XC_Sender* pSender = nullptr;
  };
  XC_Sender sender;
  Leaver leaver;
  leaver.pSender = &sender;
  std::vector<Call> calls;
  Receiver after(2, &calls);
  sender.AddAddressee(&leaver, 0, 0);
  sender.AddAddressee(&after, 0, 0);
  sender.SendCallBackMsg(0, 0);
  EXPECT_EQ(sender.GetAddresseeCount(), 1u);
  // Only after remains registered.
  EXPECT_EQ(sender.SendCallBackMsg(0, 0), 1u);
  EXPECT_FALSE(calls.empty());
}

TEST(PtrArrayList, GrowsByDoublingAndKeepsOrder) {
  TestSupport::ReportLog log;
  int values[40] = {};
  XC_PtrArrayList<int> list;
  // Capacity starts at 16; the 17th Add doubles it to 32.
  EXPECT_EQ(list.GetCapacity(), 16u);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(list.Add(&values[i]), S_OK);
  EXPECT_EQ(list.GetCapacity(), 32u);
  for (DWORD i = 0; i < 17; ++i) EXPECT_EQ(list.GetPtr(i), &values[i]);
  EXPECT_EQ(list.RemoveAt(0), S_OK);
  EXPECT_EQ(list.Count(), 16u);
  // RemoveAt(0) shifts the rest down one place and keeps their order.
  EXPECT_EQ(list.GetPtr(0), &values[1]);
  EXPECT_EQ(list.GetPtr(15), &values[16]);
  // Past the count, GetPtr gives null, and RemoveAt fails with a report of the failed index check.
  EXPECT_EQ(list.GetPtr(16), nullptr);
  EXPECT_EQ(list.RemoveAt(16), E_FAIL);
  EXPECT_THAT(log.Text(), HasSubstr("( dwIndex < m_dwCount ) failed"));
}
