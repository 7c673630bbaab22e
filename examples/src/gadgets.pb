;@title Ignored title of the second file
;@chapter Text
;@ This chapter text is not used: the first file already has a Text chapter.
Procedure CountWords(Text.s)
  ;@ Counts the words of Text.
  ;@param Text The text
  ;@return The number of words
  ProcedureReturn CountString(Trim(Text), " ") + 1
EndProcedure

;@chapter Gadgets
;@ A gadget that shows text.
ProcedureDLL TextLabel(Gadget, x, y, Text.s)
  ;@ Creates a label gadget.
  ;@image images/label.png
  ;@attribute #Label_Align R/W Alignment of the text:\nleft, centre or right
  ;@attribute #Label_Lines R
  ;@event #Event_Click
  ;@event #Event_Resize
  ;@return The gadget number
  ProcedureReturn TextGadget(Gadget, x, y, 100, 20, Text)
EndProcedure
