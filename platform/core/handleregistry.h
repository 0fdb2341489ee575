// Owns the objects behind the handles the platform gives out (icons, cursors, menus). A handle is
// valid until it is freed; a freed or foreign handle is recognised and never followed.
#pragma once

#include <memory>
#include <unordered_map>

template <typename T>
class CHandleRegistry {
public:
    T* Add(std::unique_ptr<T> pObject) {
        T* pRaw = pObject.get();
        m_mapObjects.emplace(pRaw, std::move(pObject));
        return pRaw;
    }
    // The object behind the handle, or null for a handle that is not (or no longer) registered.
    T* Find(const T* pHandle) const {
        if (!pHandle) return nullptr;
        const auto it = m_mapObjects.find(pHandle);
        return it == m_mapObjects.end() ? nullptr : it->second.get();
    }
    // Frees the object; false when the handle is not registered.
    bool Remove(const T* pHandle) { return pHandle && m_mapObjects.erase(pHandle) > 0; }

private:
    std::unordered_map<const T*, std::unique_ptr<T>> m_mapObjects;
};
