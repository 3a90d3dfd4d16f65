/*
 * Fills g_GameParameter from a text tree. The same macro lists that declare its fields build one
 * table per section, holding each key's name, field address and angle flag, so a key's name and
 * its field cannot drift apart. LoadParameter walks the sections in order. ReadSection reads every
 * key, choosing its type from the first letter of its name, then converts the angle fields.
 */
#include "Code/XC_GameParameter.h"

#include <span>

#include "Code/XC_GameTextTree.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

// Every field starts at zero through its default initializer. The manager below is stateless.
XS_GameParameter g_GameParameter;
XC_GameParameterManager g_GameParameterManager;

namespace {

// One table row, tying a key name in the file to the field it writes.
struct XS_ParameterKey {
  const char* szKey;
  void* pValue;  // float for an f key, a 32-bit integer for l and b keys
  int bAngle;
};

// #key turns the field name into the text key, so the file must use exactly the field's name. kind
// is ignored here because the prefix decides how the value is read.
#define XD_GAME_KEY(kind, key, angle) {#key, &g_GameParameter.Game.key, angle},
#define XD_MAP_KEY(kind, key, angle) {#key, &g_GameParameter.Map.key, angle},
#define XD_BATTLE_KEY(kind, key, angle) {#key, &g_GameParameter.Battle.key, angle},
#define XD_CITY_KEY(kind, key, angle) {#key, &g_GameParameter.City.key, angle},

const XS_ParameterKey g_GameKeys[] = {XD_GAME_PARAMETER_GAME(XD_GAME_KEY)};
const XS_ParameterKey g_MapKeys[] = {XD_GAME_PARAMETER_MAP(XD_MAP_KEY)};
const XS_ParameterKey g_BattleKeys[] = {XD_GAME_PARAMETER_BATTLE(XD_BATTLE_KEY)};
const XS_ParameterKey g_CityKeys[] = {XD_GAME_PARAMETER_CITY(XD_CITY_KEY)};

#undef XD_GAME_KEY
#undef XD_MAP_KEY
#undef XD_BATTLE_KEY
#undef XD_CITY_KEY

struct XS_ParameterSection {
  const char* szName;
  std::span<const XS_ParameterKey> Keys;
};

// The node names include their brackets and are looked up in this order.
const XS_ParameterSection g_Sections[] = {
    {"[Game]", g_GameKeys}, {"[Map]", g_MapKeys}, {"[Battle]", g_BattleKeys}, {"[City]", g_CityKeys}};

void ReadKey(const XC_TextNode* pTNode, const XS_ParameterKey& Key) {
  // A missing key is only reported. The read below still runs and stores its default of 0.
  if (pTNode->FindLeaf(Key.szKey) == nullptr) {
    XC_REPORT(Com_FormatString("( pTNode->FindLeaf( \"%s\" ) ) failed", Key.szKey));
  }
  // For example, "bCameraSmoothMoveEnable" falls to the else branch and stores 1 or 0.
  // "lMoveScore" is read as an integer.
  if (Key.szKey[0] == 'f') {
    *static_cast<float*>(Key.pValue) = pTNode->GetLeafFloat(Key.szKey, 0.0f);
  } else if (Key.szKey[0] == 'l') {
    *static_cast<int32_t*>(Key.pValue) = pTNode->GetLeafInt(Key.szKey, 0);
  } else {
    *static_cast<int32_t*>(Key.pValue) = pTNode->GetLeafBool(Key.szKey, false) ? 1 : 0;
  }
}

// Angles turn into radians once the whole section is read, so a reload never converts twice.
void ReadSection(const XC_TextNode* pTNode, std::span<const XS_ParameterKey> Keys) {
  for (const XS_ParameterKey& Key : Keys) ReadKey(pTNode, Key);
  for (const XS_ParameterKey& Key : Keys) {
    // In the lists, only float keys carry the angle flag, so the cast matches the field. The value
    // is multiplied in place.
    if (Key.bAngle) *static_cast<float*>(Key.pValue) *= XD_DegreeToRadian;
  }
}

}  // namespace

HRESULT XC_GameParameterManager::LoadParameter(const char* szConfigName) {
  if (!XC_ASSERT(szConfigName)) return E_FAIL;
  XC_GameTextTree TextTree;
  // The loader reports its own failures; a missing file shows up as a missing first section.
  TextTree.LoadGameData(szConfigName);
  // If a section fails, the sections before it already hold their new values.
  for (const XS_ParameterSection& Section : g_Sections) {
    const XC_TextNode* pTNode = TextTree.FindChildNode(Section.szName);
    if (!XC_ASSERT(pTNode)) return E_FAIL;
    ReadSection(pTNode, Section.Keys);
  }
  return S_OK;
}
