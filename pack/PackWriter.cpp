// The pack writer: one packed value per Value, "Unk" for Error, Ref and
// out-of-range tags, only live Array entries and always in sorted order.
// Sorting the arrays in place is the one effect writing has on the value.
#include <string>

#include "pack/PackText.h"
#include "value/LabelRegistry.h"
#include "value/ValueArray.h"

namespace {

std::string packed(std::string_view tag, std::string_view body)
{
    std::string out = std::to_string(body.size());
    out.reserve(out.size() + tag.size() + body.size());
    out.append(tag);
    out.append(body);
    return out;
}

std::string numbers(std::initializer_list<std::int32_t> list)
{
    std::string out;
    for (std::int32_t n : list) {
        if (!out.empty())
            out += ',';
        out += std::to_string(n);
    }
    return out;
}

std::string arrayBody(ValueArray& array)
{
    array.sortAndRewind();
    std::string body;
    Value key;
    for (;;) {
        Value& value = array.next(key);
        if (value.type == ValueType::Nul)
            break;
        // The key is a copy (an Array key is sorted there, not in place);
        // the value is written from its node and so sorted in place.
        body += PackText::encode(key);
        body += PackText::encode(value);
    }
    return body;
}

std::string labelPacked(std::int32_t number)
{
    std::string name;
    if (LabelRegistry::nameOf(number, name))
        return packed("LbN", name);
    return packed("Lbl", std::to_string(number));
}

}  // namespace

std::string PackText::pack(Value& v)
{
    std::string out(prefix);
    out += encode(v);
    return out;
}

std::string PackText::encode(Value& v)
{
    switch (v.type) {
    case ValueType::Nul:
        return packed("Nul", "");
    case ValueType::Int:
        return packed("Int", std::to_string(v.number));
    case ValueType::Str:
        return packed("Str", *v.str());
    case ValueType::Timer:
        return packed("Tmr", numbers({v.timer()->first, v.timer()->second, v.timer()->adjust}));
    case ValueType::Point:
        return packed("Pnt", numbers({v.point()->x, v.point()->y}));
    case ValueType::Rect:
        return packed("Rct", numbers({v.rect()->left, v.rect()->top, v.rect()->right, v.rect()->bottom}));
    case ValueType::Label:
        return labelPacked(v.number);
    case ValueType::Array:
        return packed("Ary", arrayBody(*v.array()));
    case ValueType::Item:
        return packed("Itm", encodeItem(*v.item()));
    default:  // Error, Ref and out-of-range tags: the peers have no form for them
        return packed("Unk", "");
    }
}

std::string PackText::encodeItem(Item& item)
{
    Value name(std::string_view(item.name));
    Value label(item.label);
    Value flags(static_cast<std::int32_t>(item.flags));
    std::string body = encode(name);
    body += encode(label);
    body += encode(item.value);
    body += encode(item.option);
    body += encode(item.array);
    body += encode(flags);
    return body;
}
