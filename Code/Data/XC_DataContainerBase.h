// One row of a warehouse: a thing of one kind, by its ID (-1 for none).
#pragma once

#include <cstdint>

#include "Code/Data/XC_DataBase.h"

#include "Code/Data/XC_DataThingManager.h"

class XC_DataThing;

// The ID of a container that holds no thing.
constexpr int32_t XD_NoThing = -1;

class XC_DataContainerBase : public XC_DataBase {
public:
  explicit XC_DataContainerBase(int32_t nThingKind) : m_nThingKind(nThingKind) {}

  int32_t GetID() const override { return nID; }
  int32_t GetThingKind() const { return m_nThingKind; }
  // The thing record of the container's kind and ID; null, with a report, without a thing
  // manager or for an unknown kind.
  XC_DataThing* GetDataThing() const;

  int32_t nID = XD_NoThing;

private:
  int32_t m_nThingKind;
};
