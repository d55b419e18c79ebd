#pragma once
// An object made and named in one line: the constructor's arguments follow the name. The
// objectName is the component's name, by which tests find the control (findChild); it is given
// where the object is made, never later.
//
//   ComboBox1 = platform::named<QComboBox>("ComboBox1", Panel1);
//   Query = platform::named<platform::Query>("Query", nullptr, this);

#include <QLatin1String>

#include <utility>

namespace platform {

template <class T, class... Args>
T *named(const char *objectName, Args &&...args)
{
    auto *object = new T(std::forward<Args>(args)...);
    object->setObjectName(QLatin1String(objectName));
    return object;
}

} // namespace platform
