<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CaseDialog</name>
    <message>
        <source>症例として追加</source>
        <translation>Add as a case</translation>
    </message>
    <message>
        <source>講義の題名(&amp;T)：</source>
        <translation>Lecture&apos;s &amp;title:</translation>
    </message>
    <message>
        <source>症例の名前(&amp;N)：</source>
        <translation>Case&apos;s &amp;name:</translation>
    </message>
    <message>
        <source>メモ(&amp;M)：</source>
        <translation>&amp;Note:</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>実際のサイズ（100 %）</source>
        <translation>Actual size (100 %)</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>全画面表示を終了</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>図を保存…</source>
        <translation>Save figure…</translation>
    </message>
    <message>
        <source>症例</source>
        <translation>Cases</translation>
    </message>
    <message>
        <source>任意軸モード（斜乱視）</source>
        <translation>Any-axis mode (oblique)</translation>
    </message>
</context>
<context>
    <name>HelpCommand</name>
    <message>
        <source>使い方</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>ショートカット</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>メニューの開き方</source>
        <translation>Opening the menu</translation>
    </message>
    <message>
        <source>図の上でマウスの右ボタンを押すか、どこででもメニューキーか Shift+F10 を押すと、メニューが開きます。</source>
        <translation>The menu opens with the right mouse button on the drawing, or with the Menu key or Shift+F10 wherever the focus is.</translation>
    </message>
    <message>
        <source>ショートカットは、ウィンドウのどこにフォーカスがあっても使えます。</source>
        <translation>The shortcuts work wherever the focus is in the window.</translation>
    </message>
    <message>
        <source>Tab と Shift+Tab で操作部品を移り、矢印キー、Page Up、Page Down、Home、End でスクロールバーを動かします。</source>
        <translation>Tab and Shift+Tab move between the controls; the arrow keys, Page Up, Page Down, Home and End move a scroll bar.</translation>
    </message>
    <message>
        <source>図の見方</source>
        <translation>Reading the drawing</translation>
    </message>
    <message>
        <source>青い光束：垂直経線を通る光線です。縦に描いています。</source>
        <translation>The blue pencil: the rays of the vertical meridian, drawn vertically.</translation>
    </message>
    <message>
        <source>赤紫の光束：水平経線を通る光線です。奥へ遠ざかる斜めの線で描いています。</source>
        <translation>The magenta pencil: the rays of the horizontal meridian, drawn as an oblique line receding into the page.</translation>
    </message>
    <message>
        <source>赤い焦線：二つの焦点の間、スツルムの間隔を示します。</source>
        <translation>The red focal lines: the interval of Sturm between the two foci.</translation>
    </message>
    <message>
        <source>網膜の上の小窓：網膜の上のぼけの形です。</source>
        <translation>The inset above the retina: the blur figure on the retina.</translation>
    </message>
    <message>
        <source>任意軸モード（斜乱視）では、青は垂直に近い主経線、赤紫はもう一方の主経線です。焦点の下の円板は、焦線を検者の側から正面に見た向きを示し、小窓の右の光学十字は二つの主経線とその度数を示します。</source>
        <translation>In the any-axis mode (oblique), blue is the principal meridian nearer vertical and magenta the other. The disc under each focus shows its focal line face on, as the examiner sees it, and the power cross right of the inset shows both principal meridians with their powers.</translation>
    </message>
    <message>
        <source>見え方</source>
        <translation>What the patient sees</translation>
    </message>
    <message>
        <source>「見え方」は、視標を患者の側から見たとおりに示します。患者は検者と向かい合っているので、検者の側から見た図とは左右が逆になります。</source>
        <translation>What the patient sees shows the chart as the patient sees it. The patient faces the examiner, so it is mirrored from the examiner&apos;s side view.</translation>
    </message>
    <message>
        <source>コマンドとショートカット</source>
        <translation>Commands and shortcuts</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>使い方</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>メニューのコマンドとショートカット、メニューの開き方、図の見方、見え方</source>
        <translation>The menu&apos;s commands and their shortcuts, opening the menu, reading the drawing, and what the patient sees</translation>
    </message>
</context>
<context>
    <name>LectureMessageBox</name>
    <message>
        <source>講義が 1 MiB を超えるため、書き込みませんでした。これより大きい講義ファイルは開き直せません。</source>
        <translation>The lecture is larger than 1 MiB and was not written: a larger lecture file could not be opened again.</translation>
    </message>
    <message>
        <source>名前に文字として読めないバイトが含まれています。別の名前を付けてください。</source>
        <translation>The name holds bytes that are not text. Choose another name.</translation>
    </message>
    <message>
        <source>名前が長すぎます。短い名前を付けてください。</source>
        <translation>The name is too long. Choose a shorter name.</translation>
    </message>
    <message>
        <source>保存先のパスが長すぎます。浅いフォルダを選んでください。</source>
        <translation>The path is too long. Choose a folder nearer the top.</translation>
    </message>
    <message>
        <source>この名前が指すのは普通のファイルではありません。別の名前を付けてください。</source>
        <translation>The name leads to something other than a regular file. Choose another name.</translation>
    </message>
    <message>
        <source>この名前はフォルダのものです。別の名前を付けてください。</source>
        <translation>That name is a folder&apos;s. Choose another name.</translation>
    </message>
    <message>
        <source>このファイルは書き換えが禁止されています。別の名前を付けてください。</source>
        <translation>This file may not be changed. Choose another name.</translation>
    </message>
    <message>
        <source>保存先のフォルダ %1 がありません。別の場所を選んでください。</source>
        <translation>The folder %1 does not exist. Choose another place.</translation>
    </message>
    <message>
        <source>フォルダ %1 には書き込めません。別の場所を選んでください。</source>
        <translation>The folder %1 cannot be written to. Choose another place.</translation>
    </message>
    <message>
        <source>フォルダ %1 は読み取り専用です。別の場所を選んでください。</source>
        <translation>The folder %1 is read-only. Choose another place.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです。空きを作るか、別の場所を選んでください。</source>
        <translation>The disk is full. Make room, or choose another place.</translation>
    </message>
    <message>
        <source>書き込める量を超えました。空きを作るか、別の場所を選んでください。</source>
        <translation>More than may be written. Make room, or choose another place.</translation>
    </message>
    <message>
        <source>システムがエラー %1（%2）を返しました。</source>
        <translation>The system returned error %1 (%2).</translation>
    </message>
    <message>
        <source>講義を開く</source>
        <translation>Open lecture</translation>
    </message>
    <message>
        <source>講義ファイル %1 を開けませんでした。</source>
        <translation>Could not open the lecture file %1.</translation>
    </message>
    <message>
        <source>画面と開いている講義はそのままです。</source>
        <translation>The window and the open lecture are as they were.</translation>
    </message>
    <message>
        <source>画面はそのままです。</source>
        <translation>The window is as it was.</translation>
    </message>
    <message>
        <source>講義を保存</source>
        <translation>Save lecture</translation>
    </message>
    <message>
        <source>講義ファイル %1 を保存できませんでした。</source>
        <translation>Could not save the lecture file %1.</translation>
    </message>
    <message>
        <source>元のファイルはそのままです。</source>
        <translation>The file that was there is as it was.</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Save as…</translation>
    </message>
</context>
<context>
    <name>LectureRoom</name>
    <message>
        <source>講義を開く…</source>
        <translation>Open lecture…</translation>
    </message>
    <message>
        <source>講義</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>現在の状態を症例として追加…</source>
        <translation>Add the current state as a case…</translation>
    </message>
    <message>
        <source>講義を保存</source>
        <translation>Save lecture</translation>
    </message>
    <message>
        <source>次の症例</source>
        <translation>Next case</translation>
    </message>
    <message>
        <source>前の症例</source>
        <translation>Previous case</translation>
    </message>
    <message>
        <source>講義を開く</source>
        <translation>Open lecture</translation>
    </message>
    <message>
        <source>講義に保存していない症例があります。開く前に保存しますか？</source>
        <translation>The lecture has cases that are not saved. Save them before opening another?</translation>
    </message>
    <message>
        <source>講義ファイル (*%1)</source>
        <translation>Lecture files (*%1)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>症例 %1</source>
        <translation>Case %1</translation>
    </message>
    <message>
        <source>講義を名前を付けて保存…</source>
        <translation>Save lecture as…</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>講義に保存していない症例があります。終了する前に保存しますか？</source>
        <translation>The lecture has cases that are not saved. Save them before quitting?</translation>
    </message>
    <message>
        <source>講義ファイル %1 は、開いた後でほかのウィンドウかプログラムが書き換えています。上書きすると、その変更は失われます。</source>
        <translation>The lecture file %1 has been changed by another window or program since it was opened. Overwriting it loses those changes.</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>名前を付けて保存…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>講義を名前を付けて保存</source>
        <translation>Save lecture as</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>練習の設定</source>
        <translation>Practice options</translation>
    </message>
    <message>
        <source>乱視軸は 90゜と 180゜だけ</source>
        <translation>Axes 90° and 180° only</translation>
    </message>
    <message>
        <source>乱視軸は任意（1～180゜）</source>
        <translation>Any axis (1 to 180°)</translation>
    </message>
    <message>
        <source>球面度数の範囲</source>
        <translation>Sphere range</translation>
    </message>
    <message>
        <source>円柱度数の範囲</source>
        <translation>Cylinder range</translation>
    </message>
    <message>
        <source>球面度数の最小</source>
        <translation>Least sphere</translation>
    </message>
    <message>
        <source>球面度数の最大</source>
        <translation>Most sphere</translation>
    </message>
    <message>
        <source>円柱度数の最小</source>
        <translation>Least cylinder</translation>
    </message>
    <message>
        <source>円柱度数の最大</source>
        <translation>Most cylinder</translation>
    </message>
    <message>
        <source>シード（16 進数）</source>
        <translation>Seed (hexadecimal)</translation>
    </message>
    <message>
        <source>シード</source>
        <translation>Seed</translation>
    </message>
</context>
<context>
    <name>PatientView</name>
    <message>
        <source>視標</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>瞳孔径</source>
        <translation>Pupil</translation>
    </message>
    <message>
        <source>患者から見た視標</source>
        <translation>The target as the patient sees it</translation>
    </message>
    <message>
        <source>見え方を保存…</source>
        <translation>Save what the patient sees…</translation>
    </message>
    <message>
        <source>見え方を保存</source>
        <translation>Save what the patient sees</translation>
    </message>
    <message>
        <source>ランドルト環視力表</source>
        <translation>Landolt-ring chart</translation>
    </message>
    <message>
        <source>放射線乱視表</source>
        <translation>Astigmatic clock dial</translation>
    </message>
    <message>
        <source>見え方</source>
        <translation>What the patient sees</translation>
    </message>
    <message>
        <source>見え方 — 患者の側から（検者の図とは左右が逆）</source>
        <translation>What the patient sees — from the patient&apos;s side (mirrored from the examiner&apos;s drawing)</translation>
    </message>
    <message>
        <source>推定視力 %1（%2、logMAR %3）</source>
        <translation>Estimated acuity %1 (%2, logMAR %3)</translation>
    </message>
    <message>
        <source>推定視力 0.1 未満（%1、logMAR %2）</source>
        <translation>Estimated acuity below 0.1 (%1, logMAR %2)</translation>
    </message>
    <message>
        <source>患者から見た%1（検者の図とは左右が逆）。屈折 %2、瞳孔径 %3 mm。%4。</source>
        <translation>%1 as the patient sees it, mirrored from the examiner&apos;s drawing, through %2 and a %3 mm pupil. %4.</translation>
    </message>
    <message>
        <source>患者から見た%1（検者の図とは左右が逆）。瞳孔径 %2 mm。</source>
        <translation>%1 as the patient sees it, mirrored from the examiner&apos;s drawing. Pupil %2 mm.</translation>
    </message>
    <message>
        <source>クロスシリンダーの 1 と 2 を通して患者から見た%1を左右に並べています。瞳孔径 %2 mm。</source>
        <translation>%1 as the patient sees it through the cross-cylinder&apos;s flips 1 and 2, side by side. Pupil %2 mm.</translation>
    </message>
</context>
<context>
    <name>PracticePanel</name>
    <message>
        <source>患者の出典</source>
        <translation>Where the patient comes from</translation>
    </message>
    <message>
        <source>視力表</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>放射線乱視表</source>
        <translation>Astigmatic clock dial</translation>
    </message>
    <message>
        <source>クロスシリンダー</source>
        <translation>Cross-cylinder</translation>
    </message>
    <message>
        <source>度数を確かめる</source>
        <translation>Check power</translation>
    </message>
    <message>
        <source>軸を確かめる</source>
        <translation>Check axis</translation>
    </message>
    <message>
        <source>雲霧（+0.25 D）</source>
        <translation>Fog (+0.25 D)</translation>
    </message>
    <message>
        <source>問答の記録</source>
        <translation>Questions and answers</translation>
    </message>
    <message>
        <source>終了（答え合わせ）</source>
        <translation>Done (check)</translation>
    </message>
    <message>
        <source>あきらめる</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>%1［%2］</source>
        <translation>%1 [%2]</translation>
    </message>
    <message>
        <source>1 のほうがはっきり［1］</source>
        <translation>1 is clearer [1]</translation>
    </message>
    <message>
        <source>2 のほうがはっきり［2］</source>
        <translation>2 is clearer [2]</translation>
    </message>
    <message>
        <source>同じ［=］</source>
        <translation>The same [=]</translation>
    </message>
    <message>
        <source>次の患者</source>
        <translation>Next patient</translation>
    </message>
    <message>
        <source>記録を保存…</source>
        <translation>Save record…</translation>
    </message>
    <message>
        <source>記録を印刷</source>
        <translation>Print record</translation>
    </message>
</context>
<context>
    <name>PracticeRoom</name>
    <message>
        <source>練習を始める</source>
        <translation>Start a round</translation>
    </message>
    <message>
        <source>練習の設定…</source>
        <translation>Practice options…</translation>
    </message>
    <message>
        <source>視力表を読んでもらう</source>
        <translation>Ask to read the chart</translation>
    </message>
    <message>
        <source>放射線乱視表を見てもらう</source>
        <translation>Ask about the clock dial</translation>
    </message>
    <message>
        <source>クロスシリンダーで度数を確かめる</source>
        <translation>Check the power with the cross-cylinder</translation>
    </message>
    <message>
        <source>クロスシリンダーで軸を確かめる</source>
        <translation>Check the axis with the cross-cylinder</translation>
    </message>
    <message>
        <source>雲霧の確認（+0.25 D）</source>
        <translation>Fogging check (+0.25 D)</translation>
    </message>
    <message>
        <source>終了（答え合わせ）</source>
        <translation>Done (check)</translation>
    </message>
    <message>
        <source>あきらめる</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>次の患者</source>
        <translation>Next patient</translation>
    </message>
    <message>
        <source>1 のほうがはっきり</source>
        <translation>1 is clearer</translation>
    </message>
    <message>
        <source>2 のほうがはっきり</source>
        <translation>2 is clearer</translation>
    </message>
    <message>
        <source>同じ</source>
        <translation>The same</translation>
    </message>
    <message>
        <source>記録を保存…</source>
        <translation>Save record…</translation>
    </message>
    <message>
        <source>記録を印刷</source>
        <translation>Print record</translation>
    </message>
    <message>
        <source>テキスト (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>記録を保存</source>
        <translation>Save record</translation>
    </message>
    <message>
        <source>練習の記録</source>
        <translation>practice record</translation>
    </message>
</context>
<context>
    <name>PracticeWords</name>
    <message>
        <source>練習</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>シード %1&#x3000;患者 %2</source>
        <translation>Seed %1, patient %2</translation>
    </message>
    <message>
        <source>視力表のどの行まで読めますか？</source>
        <translation>Which line of the chart can you read?</translation>
    </message>
    <message>
        <source>放射線乱視表で濃く見える線はどれですか？</source>
        <translation>Which lines of the clock dial look darkest?</translation>
    </message>
    <message>
        <source>クロスシリンダー ±%1 D（度数）：1 と 2 ではどちらがはっきりしますか？</source>
        <translation>Cross-cylinder ±%1 D (power): which is clearer, 1 or 2?</translation>
    </message>
    <message>
        <source>クロスシリンダー ±%1 D（軸）：1 と 2 ではどちらがはっきりしますか？</source>
        <translation>Cross-cylinder ±%1 D (axis): which is clearer, 1 or 2?</translation>
    </message>
    <message>
        <source>+0.25 D を加えると視力表はどうですか？</source>
        <translation>With +0.25 D more, how is the chart?</translation>
    </message>
    <message>
        <source>眼：%1</source>
        <translation>Eye: %1</translation>
    </message>
    <message>
        <source>レンズ：%1</source>
        <translation>Lens: %1</translation>
    </message>
    <message>
        <source>残余：%1</source>
        <translation>Residual: %1</translation>
    </message>
    <message>
        <source>ボケの強さ：%1 D</source>
        <translation>Blur strength: %1 D</translation>
    </message>
    <message>
        <source>同じ</source>
        <translation>The same</translation>
    </message>
    <message>
        <source>%1&#x3000;問：%2&#x3000;答：%3</source>
        <translation>%1 — Q: %2  A: %3</translation>
    </message>
    <message>
        <source>（あなたの見立て：%1）</source>
        <translation> (you judged: %1)</translation>
    </message>
    <message>
        <source>患者 %1（シード %2）</source>
        <translation>Patient %1 (seed %2)</translation>
    </message>
    <message>
        <source>あきらめました</source>
        <translation>Given up</translation>
    </message>
    <message>
        <source>1：マイナス軸 %1゜&#x3000;2：マイナス軸 %2゜</source>
        <translation>1: minus axis at %1°   2: minus axis at %2°</translation>
    </message>
</context>
<context>
    <name>cases</name>
    <message>
        <source>正視</source>
        <translation>Emmetropia</translation>
    </message>
    <message>
        <source>単性近視</source>
        <translation>Simple myopia</translation>
    </message>
    <message>
        <source>単性遠視</source>
        <translation>Simple hyperopia</translation>
    </message>
    <message>
        <source>単性近視性乱視</source>
        <translation>Simple myopic astigmatism</translation>
    </message>
    <message>
        <source>単性遠視性乱視</source>
        <translation>Simple hyperopic astigmatism</translation>
    </message>
    <message>
        <source>複性近視性乱視</source>
        <translation>Compound myopic astigmatism</translation>
    </message>
    <message>
        <source>複性遠視性乱視</source>
        <translation>Compound hyperopic astigmatism</translation>
    </message>
    <message>
        <source>混合乱視</source>
        <translation>Mixed astigmatism</translation>
    </message>
    <message>
        <source>直乱視</source>
        <translation>With-the-rule astigmatism</translation>
    </message>
    <message>
        <source>倒乱視</source>
        <translation>Against-the-rule astigmatism</translation>
    </message>
    <message>
        <source>近視の完全矯正</source>
        <translation>Myopia, fully corrected</translation>
    </message>
    <message>
        <source>乱視の完全矯正</source>
        <translation>Astigmatism, fully corrected</translation>
    </message>
    <message>
        <source>近視の低矯正</source>
        <translation>Myopia, under-corrected</translation>
    </message>
    <message>
        <source>遠視の低矯正</source>
        <translation>Hyperopia, under-corrected</translation>
    </message>
    <message>
        <source>近視の過矯正</source>
        <translation>Myopia, over-corrected</translation>
    </message>
    <message>
        <source>乱視軸を誤った矯正</source>
        <translation>Cylinder at the wrong axis</translation>
    </message>
    <message>
        <source>眼：</source>
        <translation>Eye: </translation>
    </message>
    <message>
        <source>レンズ：</source>
        <translation>Lens: </translation>
    </message>
    <message>
        <source> ／ </source>
        <translation> / </translation>
    </message>
    <message>
        <source>斜乱視</source>
        <translation>Oblique astigmatism</translation>
    </message>
    <message>
        <source>軸が10゜ずれた完全矯正</source>
        <translation>Full correction turned by 10°</translation>
    </message>
    <message>
        <source>軸が30゜ずれた完全矯正</source>
        <translation>Full correction turned by 30°</translation>
    </message>
    <message>
        <source>斜めの軸で直交した円柱</source>
        <translation>Oblique cylinder crossed at 90°</translation>
    </message>
</context>
<context>
    <name>figure</name>
    <message>
        <source>図を保存できませんでした（%1）。%2</source>
        <translation>The figure could not be saved (%1). %2</translation>
    </message>
    <message>
        <source>このフォルダには書き込めません。別の場所を選んでください。</source>
        <translation>This folder cannot be written to. Choose another place.</translation>
    </message>
    <message>
        <source>書き込みの途中で失敗しました。ディスクの空き容量を確認してください。</source>
        <translation>Writing failed part of the way. Check the free space on the disk.</translation>
    </message>
    <message>
        <source>図を保存</source>
        <translation>Save figure</translation>
    </message>
    <message>
        <source>名前付きパイプ</source>
        <translation>named pipe</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>device</translation>
    </message>
    <message>
        <source>ソケット</source>
        <translation>socket</translation>
    </message>
    <message>
        <source>名前に文字として読めないバイトが含まれています。別の名前を付けてください。</source>
        <translation>The name holds bytes that are not text. Choose another name.</translation>
    </message>
    <message>
        <source>名前が長すぎます。短い名前を付けてください。</source>
        <translation>The name is too long. Choose a shorter name.</translation>
    </message>
    <message>
        <source>保存先のパスが長すぎます。浅いフォルダを選んでください。</source>
        <translation>The path is too long. Choose a folder nearer the top.</translation>
    </message>
    <message>
        <source>この名前が指すのは普通のファイルではなく、%1です。別の名前を付けてください。</source>
        <translation>That name is a %1, not a regular file. Choose another name.</translation>
    </message>
    <message>
        <source>この名前はフォルダのものです。別の名前を付けてください。</source>
        <translation>That name is a folder&apos;s. Choose another name.</translation>
    </message>
    <message>
        <source>このファイルは書き換えが禁止されています。別の名前を付けてください。</source>
        <translation>This file may not be changed. Choose another name.</translation>
    </message>
    <message>
        <source>保存先のフォルダがありません。別の場所を選んでください。</source>
        <translation>The folder to save in does not exist. Choose another place.</translation>
    </message>
    <message>
        <source>保存先は読み取り専用です。別の場所を選んでください。</source>
        <translation>The place to save in is read-only. Choose another place.</translation>
    </message>
    <message>
        <source>システムがエラー %1 を返しました。別の場所を選んでください。</source>
        <translation>The system reported error %1. Choose another place.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>、</source>
        <comment>before the last of a list</comment>
        <translation> or </translation>
    </message>
    <message>
        <source>%1 のいずれかの形式を選んでください。</source>
        <translation>Choose a %1 file.</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>SVG 画像</source>
        <translation>SVG image</translation>
    </message>
    <message>
        <source>PDF 文書</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>記録を保存できませんでした（%1）。%2</source>
        <translation>Could not save the record (%1). %2</translation>
    </message>
    <message>
        <source>記録を保存</source>
        <translation>Save record</translation>
    </message>
</context>
<context>
    <name>layout</name>
    <message>
        <source>現在の画面をプリントアウトします</source>
        <translation>Prints the window as it is now</translation>
    </message>
    <message>
        <source>矯正レンズ度数</source>
        <translation>Corrective lens power</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙﾊﾞｰを用いて矯正レンズ度数を入力</source>
        <translation>Set the corrective lens&apos;s power with the scroll bars</translation>
    </message>
    <message>
        <source>レンズなし</source>
        <translation>No lens</translation>
    </message>
    <message>
        <source>矯正レンズをはずす</source>
        <translation>Takes the corrective lens off</translation>
    </message>
    <message>
        <source>Ａ180゜</source>
        <translation>A180°</translation>
    </message>
    <message>
        <source>乱視軸</source>
        <translation>Axis</translation>
    </message>
    <message>
        <source>円柱度数</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Ｓ0.00Ｄ</source>
        <translation>S0.00D</translation>
    </message>
    <message>
        <source>球面度数</source>
        <translation>Sphere</translation>
    </message>
    <message>
        <source>矯正レンズの円柱度数</source>
        <translation>Lens cylinder</translation>
    </message>
    <message>
        <source>矯正レンズの球面度数</source>
        <translation>Lens sphere</translation>
    </message>
    <message>
        <source>180゜</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>直乱視</source>
        <translation>With-the-rule astigmatism</translation>
    </message>
    <message>
        <source>90゜</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>倒乱視</source>
        <translation>Against-the-rule astigmatism</translation>
    </message>
    <message>
        <source>Ａ</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Ｃ</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Ｓ</source>
        <translation>S</translation>
    </message>
    <message>
        <source>眼の円柱度数</source>
        <translation>Eye cylinder</translation>
    </message>
    <message>
        <source>眼の球面度数</source>
        <translation>Eye sphere</translation>
    </message>
    <message>
        <source>眼の乱視軸</source>
        <translation>Eye axis</translation>
    </message>
    <message>
        <source>プログラムを終了します</source>
        <translation>Ends the program</translation>
    </message>
    <message>
        <source>矯正レンズの装用</source>
        <translation>Wear a lens</translation>
    </message>
    <message>
        <source>矯正レンズを装用したときのシミュレーション</source>
        <translation>Simulates the eye wearing a corrective lens</translation>
    </message>
    <message>
        <source>矯正レンズ装用後の残りの度数</source>
        <translation>The refraction left with the corrective lens on</translation>
    </message>
    <message>
        <source>屈折異常度</source>
        <translation>Ametropia</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙﾊﾞｰを用いて屈折異常度を入力</source>
        <translation>Set the eye&apos;s refractive error with the scroll bars</translation>
    </message>
    <message>
        <source>乱視軸を1゜きざみで設定（1～180゜）</source>
        <translation>Axis in steps of 1° (1 to 180°)</translation>
    </message>
    <message>
        <source>矯正レンズの乱視軸</source>
        <translation>Lens axis</translation>
    </message>
    <message>
        <source>主経線の角度と屈折力</source>
        <translation>Principal meridian and its power</translation>
    </message>
    <message>
        <source>光学十字：主経線の角度と屈折力</source>
        <translation>Power cross: principal meridian and its power</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷は保留されています（%1 件）。</source>
        <translation>The pages are held (%1).</translation>
    </message>
    <message>
        <source>印刷は保留されています。</source>
        <translation>The page is held.</translation>
    </message>
    <message>
        <source>印刷できませんでした（%1 件）。</source>
        <translation>Not printed (%1 pages).</translation>
    </message>
    <message>
        <source>印刷できませんでした。</source>
        <translation>Not printed.</translation>
    </message>
    <message>
        <source>印刷システム（CUPS）のライブラリがインストールされていません。libcups2 をインストールしてください。</source>
        <translation>The print system&apos;s library (CUPS) is not installed. Install libcups2.</translation>
    </message>
    <message>
        <source>印刷サーバー（CUPS）に接続できません。印刷サービスが動いているか確認してください。</source>
        <translation>The print server (CUPS) cannot be reached. Check that the printing service is running.</translation>
    </message>
    <message>
        <source>既定のプリンタが設定されていません。プリンタを追加して、既定のプリンタに設定してください。</source>
        <translation>No default printer is set. Add a printer and make it the default.</translation>
    </message>
    <message>
        <source>プリンタ「%1」は印刷を受け付けていません。プリンタの設定で受け付けを再開してから、もう一度印刷してください。</source>
        <translation>The printer “%1” is not accepting jobs. Let it accept jobs again in the printer settings, then print again.</translation>
    </message>
    <message>
        <source>印刷サーバーが時間内に応答しませんでした。しばらく待ってから、もう一度印刷してください。</source>
        <translation>The print server did not answer in time. Wait a little, then print again.</translation>
    </message>
    <message>
        <source>印刷の途中で印刷サーバーとの接続が切れました。印刷サーバーの状態を確認して、もう一度印刷してください。</source>
        <translation>The connection to the print server was lost while printing. Check the print server, then print again.</translation>
    </message>
    <message>
        <source>印刷サーバーがエラーを返しました。プリンタの状態を確認して、もう一度印刷してください。</source>
        <translation>The print server answered with an error. Check the printer, then print again.</translation>
    </message>
    <message>
        <source>プリンタ「%1」は一時停止しています。プリンタを再開すると印刷されます。</source>
        <translation>The printer “%1” is paused. The page prints when it is resumed.</translation>
    </message>
</context>
</TS>
