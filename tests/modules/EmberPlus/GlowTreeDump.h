/*
 * Flattens a Glow tree into text lines by depth-first recursion. GlowTreeLines starts at the root,
 * which gets no line of its own, and all levels append to the one list passed down.
 */
#pragma once

#include "modules/EmberPlus/GlowTree.h"

#include <QStringList>

// Every element below iNode, parents first: numeric path, identifier path and, for a
// parameter, its value text ("1.3 /A/gain = 9").
inline void DumpGlowTree(const TGlowTreeNode& iNode, QStringList& ioLines) {
    const auto path = [](const TGlowPath& iPath) {
        QStringList numbers;
        for (const std::uint32_t n : iPath)
            numbers << QString::number(n);
        return numbers.join(QLatin1Char('.'));
    };
    // A node's parameters come before its child nodes, so "1.3 /A/gain = 9" precedes the lines of
    // nodes below 1.
    for (const auto& parameter : iNode.GetParameters())
        ioLines << path(parameter->GetPath()) + QLatin1Char(' ') + parameter->GetIDPath() +
                       QStringLiteral(" = ") + parameter->GetValue();
    for (const auto& node : iNode.GetNodes()) {
        ioLines << path(node->GetPath()) + QLatin1Char(' ') + node->GetIDPath();
        DumpGlowTree(*node, ioLines);
    }
}

inline QStringList GlowTreeLines(TGlowTree& iTree) {
    QStringList lines;
    DumpGlowTree(iTree.GetRootNode(), lines);
    return lines;
}
