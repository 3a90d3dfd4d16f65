#include "Code/LuaScript/XC_LuaBinding.h"

#include <boost/function.hpp>
#include <cstdint>
#include <tuple>
#include <utility>

#include "Code/LuaScript/XC_LuaType.h"
#include "Code/LuaScript/XS_FlagSet.h"

namespace {

template <typename Object>
struct TypeName;
template <>
struct TypeName<XC_LuaType> {
  static constexpr const char* Name = XC_LuaBinding::LuaTypeName;
  static constexpr uint32_t Tag = 0x4C755479;  // "LuTy"
};
template <>
struct TypeName<XS_FlagSet> {
  static constexpr const char* Name = XC_LuaBinding::FlagName;
  static constexpr uint32_t Tag = 0x466C6167;  // "Flag"
};

// What a bound userdata holds.  Scripts can neither make a userdata of this size nor write one.
struct XS_BoundObject {
  uint32_t dwTag;
  void* pObject;
};

template <typename Object>
void PushBound(lua_State* L, Object* pObject) {
  *static_cast<XS_BoundObject*>(lua_newuserdata(L, sizeof(XS_BoundObject))) = {TypeName<Object>::Tag, pObject};
  luaL_getmetatable(L, TypeName<Object>::Name);
  lua_setmetatable(L, -2);
}

// The object slot of the userdata at n when it is of the kind; null for any other value.
template <typename Object>
Object** CheckBound(lua_State* L, int n) {
  if (lua_type(L, n) != LUA_TUSERDATA || lua_objlen(L, n) != sizeof(XS_BoundObject)) return nullptr;
  XS_BoundObject* pBound = static_cast<XS_BoundObject*>(lua_touserdata(L, n));
  return pBound->dwTag == TypeName<Object>::Tag ? reinterpret_cast<Object**>(&pBound->pObject) : nullptr;
}

// Arguments as the bound operations take them.
XC_String FetchArgument(lua_State* L, int n, XC_String*) {
  const char* pText = lua_tostring(L, n);
  return pText ? XC_String(std::string(pText, lua_strlen(L, n))) : XC_String();
}

LONG FetchArgument(lua_State* L, int n, LONG*) { return Lua50_NumberToInt32(lua_tonumber(L, n)); }

float FetchArgument(lua_State* L, int n, float*) { return static_cast<float>(lua_tonumber(L, n)); }

int PushResult(lua_State* L, bool bResult) {
  lua_pushboolean(L, bResult);
  return 1;
}

int PushResult(lua_State* L, LONG lResult) {
  lua_pushnumber(L, lResult);
  return 1;
}

int PushResult(lua_State* L, float fResult) {
  lua_pushnumber(L, fResult);
  return 1;
}

int PushResult(lua_State* L, const XC_String& strResult) {
  lua_pushlstring(L, strResult.data(), strResult.size());
  return 1;
}

// Raises the count error naming the calling function as Lua knows it.
int RaiseCountError(lua_State* L, int nRequired) {
  lua_Debug Info = {};
  if (lua_getstack(L, 0, &Info)) lua_getinfo(L, "n", &Info);
  return luaL_error(L, "assert fail: %s `%s' (%s)", Info.namewhat ? Info.namewhat : "", Info.name ? Info.name : "?",
                    nRequired == 3 ? "Request 3 param" : "Request 2 param");
}

// One registered function per bound operation, with its own slot.  Every Lua error is raised
// before a C++ object with a destructor exists in the frame.
template <auto pMethod>
struct BoundMethod;

template <typename Object, typename Result, typename... Args, Result (Object::*pMethod)(Args...)>
struct BoundMethod<pMethod> {
  static constexpr int Required = 1 + static_cast<int>(sizeof...(Args));
  static inline boost::function<Result(Object*, Args...)> s_Slot;

  static void Fill() { s_Slot = pMethod; }

  static int Call(lua_State* L) {
    if (lua_gettop(L) < Required) return RaiseCountError(L, Required);
    Object** ppObject = CheckBound<Object>(L, 1);
    if (ppObject == nullptr || *ppObject == nullptr) return luaL_argerror(L, 1, "Invalid object");
    return Invoke(L, *ppObject, std::index_sequence_for<Args...>());
  }

  template <size_t... I>
  static int Invoke(lua_State* L, Object* pObject, std::index_sequence<I...>) {
    const boost::function<Result(Object*, Args...)> Slot = s_Slot;
    std::tuple<std::decay_t<Args>...> Values{FetchArgument(L, static_cast<int>(I) + 2, (std::decay_t<Args>*)nullptr)...};
    if constexpr (std::is_void_v<Result>) {
      Slot(pObject, std::get<I>(Values)...);
      return 0;
    } else {
      return PushResult(L, Slot(pObject, std::get<I>(Values)...));
    }
  }
};

// "__index": methods and metatable entries by name, else the type's "__getindex" when it has one.
template <typename Object>
int Dispatch(lua_State* L) {
  const int nArguments = lua_gettop(L);
  const bool bNamedKey = nArguments >= 2 && lua_isstring(L, 2);
  luaL_getmetatable(L, TypeName<Object>::Name);
  const int nMetatable = lua_gettop(L);
  if (bNamedKey) {
    lua_tostring(L, 2);
    lua_pushvalue(L, 2);
    lua_rawget(L, nMetatable);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
  }
  lua_pushstring(L, "__getindex");
  lua_rawget(L, nMetatable);
  if (lua_isnil(L, -1)) return 1;
  for (int n = 1; n <= nArguments; ++n) lua_pushvalue(L, n);
  // An error inside "__getindex" becomes the value of the index expression.
  lua_pcall(L, nArguments, LUA_MULTRET, 0);
  return lua_gettop(L) - nMetatable;
}

// A userdata of another kind is left alone without an error: a script that gave it this metatable
// makes the collector meet it, where an error would escape every protected call.
int Collect(lua_State* L) {
  if (lua_type(L, 1) != LUA_TUSERDATA) return luaL_argerror(L, 1, "Ojbect type missing");
  XC_LuaType** ppObject = CheckBound<XC_LuaType>(L, 1);
  if (ppObject == nullptr) return 0;
  delete *ppObject;
  *ppObject = nullptr;
  return 0;
}

template <auto pMethod>
void SetMethod(lua_State* L, const char* szName) {
  BoundMethod<pMethod>::Fill();
  lua_pushstring(L, szName);
  lua_pushcclosure(L, BoundMethod<pMethod>::Call, 0);
  lua_settable(L, -3);
}

template <typename Object>
void BeginMetatable(lua_State* L) {
  static const luaL_reg Index[] = {{"__index", Dispatch<Object>}, {nullptr, nullptr}};
  luaL_newmetatable(L, TypeName<Object>::Name);
  luaL_openlib(L, nullptr, Index, 0);
}

}  // namespace

void XC_LuaBinding::RegisterLuaType(lua_State* L) {
  const int nTop = lua_gettop(L);
  BeginMetatable<XC_LuaType>(L);
  SetMethod<&XC_LuaType::SetString>(L, "SetString");
  SetMethod<&XC_LuaType::GetString>(L, "GetString");
  SetMethod<&XC_LuaType::SetLong>(L, "SetLong");
  SetMethod<&XC_LuaType::GetLong>(L, "GetLong");
  SetMethod<&XC_LuaType::SetFloat>(L, "SetFloat");
  SetMethod<&XC_LuaType::GetFloat>(L, "GetFloat");
  SetMethod<&XC_LuaType::DoCommand>(L, "DoCommand");
  SetMethod<&XC_LuaType::GetMemberObj>(L, "GetMemberObj");
  lua_pushstring(L, "__gc");
  lua_pushcclosure(L, Collect, 0);
  lua_settable(L, -3);
  lua_settop(L, nTop);
}

void XC_LuaBinding::RegisterFlag(lua_State* L) {
  const int nTop = lua_gettop(L);
  BeginMetatable<XS_FlagSet>(L);
  SetMethod<&XS_FlagSet::GetIndex>(L, "__getindex");
  SetMethod<&XS_FlagSet::SetIndex>(L, "__newindex");
  lua_settop(L, nTop);
}

void XC_LuaBinding::PushObject(lua_State* L, XC_LuaType* pObject) { PushBound(L, pObject); }

void XC_LuaBinding::PushObject(lua_State* L, XS_FlagSet* pFlagSet) { PushBound(L, pFlagSet); }
